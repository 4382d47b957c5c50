numverts numfaces
2 3
Mesh vertices:
1 2 3
