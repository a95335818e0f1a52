# Reads a glTF file with VTK's own glTF reader (what f3d and other VTK tools use), plays one of
# its animations to a time and prints every point of every block: "block N" then "x y z" lines.
# Usage: vtk_gltf_points.py FILE ANIMATION-NAME SECONDS

import sys

from vtkmodules.vtkIOGeometry import vtkGLTFReader


def main():
    path, name, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    reader = vtkGLTFReader()
    reader.SetFileName(path)
    reader.UpdateInformation()
    names = [reader.GetAnimationName(i) for i in range(reader.GetNumberOfAnimations())]
    if name not in names:
        sys.exit(f"no animation {name!r} among {names}")
    reader.EnableAnimation(names.index(name))
    reader.SetApplyDeformationsToGeometry(True)
    reader.UpdateInformation()
    reader.UpdateTimeStep(seconds)
    blocks = reader.GetOutput().NewIterator()
    blocks.InitTraversal()
    n = 0
    while not blocks.IsDoneWithTraversal():
        data = blocks.GetCurrentDataObject()
        print(f"block {n}")
        for i in range(data.GetNumberOfPoints()):
            print("%.6g %.6g %.6g" % data.GetPoint(i))
        n += 1
        blocks.GoToNextItem()


if __name__ == "__main__":
    main()
