numverts numfaces
4 2
Mesh vertices:
0 0 0
1.5e0 0 0
0 +2 0
0 0 -.5
end vertices
Mesh faces:
1 2 3
4 3 9
end faces
Mesh face normals:
0 0 1
1 0 0
end face normals
Mesh vertex normals:
0 0 1
0 1 0
1 0 0
0 0 1
end vertex normals
 trailing