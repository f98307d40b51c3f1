/*
 * Checks the rule that picks multisampled curves by calling the static function with pairs of
 * graphics API and renderer name, so no window or OpenGL context is needed.
 */
#include "orvo_ui/ui/graphics_probe.hpp"

#include <gtest/gtest.h>

namespace orvo_ui {
namespace {

// Only a GPU draws the curves as multisampled shapes; where the CPU renders, or nobody can tell, they are
// painted.
TEST(GraphicsProbe, MultisampledCurvesOnlyWhereAGpuDraws) {
    using Api = QSGRendererInterface::GraphicsApi;
    struct Case {
        Api api;
        const char16_t* renderer;
        bool multisampled;
    };
    // The renderer name counts for OpenGL alone: Vulkan passes with an empty one, and Software
    // fails even with the name of a GPU. For OpenGL a name of nothing but spaces is as unknown as
    // an empty one.
    const Case cases[] = {
        {Api::OpenGL, u"Mali-G52 r1p0", true},
        {Api::OpenGL, u"V3D 4.2", true},
        {Api::OpenGL, u"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        {Api::OpenGL, u"llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {Api::OpenGL, u"LLVMPIPE", false},
        {Api::OpenGL, u"softpipe", false},
        {Api::OpenGL, u"Software Rasterizer", false},
        {Api::OpenGL, u"Google SwiftShader", false},
        {Api::OpenGL, u"", false},
        {Api::OpenGL, u"  ", false},
        {Api::Vulkan, u"", true},
        {Api::Software, u"", false},
        {Api::Software, u"V3D 4.2", false},
        {Api::Null, u"", false},
        {Api::Unknown, u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GraphicsProbe::multisampled_curves(c.api, QStringView(c.renderer)), c.multisampled)
            << static_cast<int>(c.api) << " " << QString::fromUtf16(c.renderer).toStdString();
    }
}

}  // namespace
}  // namespace orvo_ui
