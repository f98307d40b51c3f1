#pragma once
// How the graph's curves are drawn depends on who renders the window: found out once its scene graph is up,
// before any page with a graph can be shown, and written to GraphData.multisampled_curves.

#include <QObject>
#include <QPointer>
#include <QSGRendererInterface>
#include <QStringView>

class QQuickWindow;

namespace orvo_ui {

class GraphData;

class GraphicsProbe : public QObject {
public:
    // Watches window (and lives as its child): when its scene graph is initialized, writes into graph whether a
    // GPU draws the curves.
    GraphicsProbe(QQuickWindow& window, GraphData& graph);

    // Whether the curves are drawn as shapes smoothed by a multisampled layer: where a GPU renders. Not for the
    // software scene graph, nor for OpenGL that the CPU emulates (a renderer such as Mesa's llvmpipe), where
    // multisampling costs more CPU than anything else on the page; nor when the renderer is unknown.
    static bool multisampled_curves(QSGRendererInterface::GraphicsApi api, QStringView gl_renderer);

private:
    QPointer<GraphData> graph_;
};

}  // namespace orvo_ui
