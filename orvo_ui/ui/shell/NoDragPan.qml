import QtQuick
import QtQuick.Controls.Basic
import Orvo.Globals

// A list or scroll area of the screens never pans under a dragging finger or pointer, so a drag that starts on
// a row or a button never moves it away from under the finger nor ends as the tap of another row. The area
// scrolls by its scroll bars, with a finger as with the pointer, and by the wheel. Declared inside the area it
// serves, naming it:
//     ListView { id: list; ...; NoDragPan { view: list } }
// and for a ScrollView inside its content (its ListView or content item), naming the ScrollView.
//
// Qt's ScrollView keeps only the mouse from dragging its content; a touch still flicks it, and a bare Flickable
// or ListView pans under both. So the flickable's own panning goes off, and with it its own wheel, which this
// handler does instead. A ScrollView also turns its bars into mere indicators at the first touch, which would
// leave a finger no way to scroll at all, so its bars are held interactive.
WheelHandler {
    id: root

    required property Item view
    readonly property Flickable flickable: view instanceof Flickable ? view as Flickable
                                                                     : (view as ScrollView)?.contentItem as Flickable

    // Only while there is something to scroll, so that a wheel over an area whose content fits scrolls the
    // page around it.
    enabled: flickable !== null
             && (flickable.contentHeight > flickable.height || flickable.contentWidth > flickable.width)
    // The handler moves the content itself; it changes no property of the item it sits on.
    target: null

    // The position after moving `delta` towards the start, within the area's extent along one axis.
    function moved(position: real, delta: real, origin: real, extent: real, visible: real): real {
        const end = Math.max(origin, origin + extent - visible)
        return Math.max(origin, Math.min(end, position - delta))
    }

    // A touchpad reports pixels, a wheel notches of 120; a notch moves the content by one touch size.
    function distance(pixels: real, angle: real): real {
        return pixels !== 0 ? pixels : angle / 120 * Metrics.touch_size
    }

    onWheel: event => {
        const f = root.flickable
        const dy = distance(event.pixelDelta.y, event.angleDelta.y)
        const dx = distance(event.pixelDelta.x, event.angleDelta.x)
        if (dy !== 0)
            f.contentY = moved(f.contentY, dy, f.originY - f.topMargin,
                               f.contentHeight + f.topMargin + f.bottomMargin, f.height)
        if (dx !== 0)
            f.contentX = moved(f.contentX, dx, f.originX - f.leftMargin,
                               f.contentWidth + f.leftMargin + f.rightMargin, f.width)
    }

    Component.onCompleted: {
        flickable.interactive = false
        const scroll_view = view as ScrollView
        if (scroll_view) {
            scroll_view.ScrollBar.vertical.interactive = true
            scroll_view.ScrollBar.horizontal.interactive = true
        }
    }
}
