import QtQuick
import QtQuick.Controls.Basic
import Orvo.Globals

// The kept lines of the version operations, oldest first, wrapped to the box. The view opens at the oldest
// line and never moves by itself: new lines below the visible part are reached by scrolling. The lines come
// from git, curl and the install tools, so they are plain text.
Flickable {
    id: root

    contentWidth: width
    contentHeight: Math.max(height, log_text.implicitHeight + 2 * Metrics.space_s)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // The bar is drawn for as long as there is more to read, not only while it is used: a finger, which cannot
    // drag the text, must see where to scroll it.
    NoDragPan { view: root }
    ScrollBar.vertical: ScrollBar {
        policy: root.contentHeight > root.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    Text {
        id: log_text
        objectName: "log_text"
        x: Metrics.space_s
        y: Metrics.space_s
        width: Math.max(0, root.width - 2 * Metrics.space_s)
        text: VersionView.log_text
        textFormat: Text.PlainText
        font.pixelSize: Metrics.font_xs
        color: Theme.text_muted
        // Wraps at blanks, and inside a word only where one is wider than the box (a long URL or path).
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
