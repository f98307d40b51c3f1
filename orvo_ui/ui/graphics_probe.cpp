/*
 * Finds out once the scene graph is up which graphics API and, for OpenGL, which renderer draws
 * the window, and tells GraphData whether to use multisampled curves. The query runs on the
 * rendering thread, the write to GraphData on the thread of the probe.
 */
#include "orvo_ui/ui/graphics_probe.hpp"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QString>
#include <array>

#include "orvo_ui/ui/globals/graph_data.hpp"

namespace orvo_ui {

namespace {

// Names that OpenGL renderers running on the CPU give themselves.
constexpr std::array<QStringView, 7> software_renderers{
    u"llvmpipe", u"softpipe", u"swrast", u"Software Rasterizer", u"SwiftShader", u"GDI Generic",
    u"Apple Software Renderer"};

}  // namespace

GraphicsProbe::GraphicsProbe(QQuickWindow& window, GraphData& graph) : QObject(&window), graph_(&graph) {
    // Emitted on the thread that renders, with its OpenGL context current; the result goes to the UI thread.
    connect(
        &window, &QQuickWindow::sceneGraphInitialized, this,
        [this, w = &window] {
            const QSGRendererInterface::GraphicsApi api = w->rendererInterface()->graphicsApi();
            QString renderer;
            if (api == QSGRendererInterface::OpenGL) {
                if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
                    // glGetString can return null; fromLatin1 turns that into an empty string,
                    // which counts as an unknown renderer below.
                    const auto* name = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
                    renderer = QString::fromLatin1(name);
                }
            }
            const bool multisampled = multisampled_curves(api, renderer);
            QMetaObject::invokeMethod(
                this,
                [this, multisampled] {
                    // The call is queued, so the graph data may be gone by the time it runs; the
                    // QPointer is null then.
                    if (graph_) {
                        graph_->set_multisampled_curves(multisampled);
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

bool GraphicsProbe::multisampled_curves(QSGRendererInterface::GraphicsApi api, QStringView gl_renderer) {
    switch (api) {
        case QSGRendererInterface::OpenGL:
            if (gl_renderer.trimmed().isEmpty()) {
                return false;
            }
            for (QStringView name : software_renderers) {
                // The names come with versions or vendors around them, as in "Google SwiftShader",
                // so a part of the text is enough, in any case.
                if (gl_renderer.contains(name, Qt::CaseInsensitive)) {
                    return false;
                }
            }
            return true;
        case QSGRendererInterface::Direct3D11:
        case QSGRendererInterface::Vulkan:
        case QSGRendererInterface::Metal:
            return true;
        // Covers the software scene graph and every API not named above.
        default:
            return false;
    }
}

}  // namespace orvo_ui
