Mesh exported by hand
numverts numfaces
3 1
Mesh vertices:
0.5 -4 2
1 1 1
0 0 0
end vertices
Mesh faces:
1 2 3
end faces
Mesh face normals:
0 0 1
end face normals
Mesh vertex normals:
0 0 1
0 1 0
1 0 0
end vertex normals
