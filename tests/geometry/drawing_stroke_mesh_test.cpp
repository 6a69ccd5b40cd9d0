// Joining stroke meshes.
#include "geometry/drawing_stroke_mesh.h"

#include <gtest/gtest.h>

// Joins small hand-made meshes and checks that the appended part's indices still point at its own
// vertices, and that a part without indices leaves the target untouched.
TEST(DrawingStrokeMesh, AppendedIndicesAreRaisedByTheVerticesBefore)
{
    DrawingStrokeMesh four;
    four.vertices = {0, 0, 1, 0, 1, 1, 0, 1};
    four.indices = {0, 1, 2, 0, 2, 3};
    DrawingStrokeMesh six;
    six.vertices = {5, 5, 6, 5, 6, 6, 5, 6, 7, 7, 8, 8};
    six.indices = {0, 1, 2, 3, 4, 5};

    DrawingStrokeMesh target;
    appendDrawingStrokeMesh(target, four);
    appendDrawingStrokeMesh(target, six);
    // Vertices are flat x, y pairs: 8 + 12 floats make ten points, so the second part's indices
    // rise by 4, not 8.
    EXPECT_EQ(target.vertices.size(), 20u);
    EXPECT_EQ(target.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(target.vertices[8], 5.0f);
}

TEST(DrawingStrokeMesh, APartWithoutTrianglesAddsNothing)
{
    DrawingStrokeMesh target;
    target.vertices = {1, 2, 3, 4, 5, 6};
    target.indices = {0, 1, 2};
    DrawingStrokeMesh loose;
    // Two points but no indices: even the vertices must not be copied.
    loose.vertices = {9, 9, 8, 8};
    const DrawingStrokeMesh before = target;
    appendDrawingStrokeMesh(target, loose);
    EXPECT_EQ(target, before);
}
