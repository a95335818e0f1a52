// Tests of the material bars' positions turned into the material settings.
#include "viewer/material_values.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(ReadMaterialDialog, StartPositionsGiveTheStartupMaterial) {
  MaterialSettings material;
  ReadMaterialDialog(MaterialStartPositions, material);
  EXPECT_EQ(material, StartupMaterial());
}

TEST(ReadMaterialDialog, WritesAllSixFactorsInOrder) {
  MaterialSettings material;
  ReadMaterialDialog({1, 2, 3, 4, 0, 80}, material);
  EXPECT_EQ(material, (MaterialSettings{0.01f, 0.02f, 0.03f, 0.04f, 0.0f, 0.8f}));
}

}  // namespace
}  // namespace kivo
