import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// One read-only fact: a dim label at the left and its value flush with the right end of the row. The label
// keeps its full width; a value that does not fit is elided.
Item {
    id: root

    property string label: ""
    property string value: ""

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: Metrics.space_s

        Text {
            id: labelText
            objectName: "label"
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_s
            color: Theme.text_muted
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            Layout.fillHeight: true
            Layout.minimumWidth: implicitWidth
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 0
        }

        Text {
            id: valueText
            objectName: "value"
            text: root.value
            textFormat: Text.PlainText
            font.pixelSize: Metrics.font_s
            font.weight: 600
            color: Theme.text
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            elide: Text.ElideRight
            Layout.fillHeight: true
            // A layout keeps an item that does not fill at its preferred width; filling up to the text width
            // lets the value shrink and elide when the row is too narrow.
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            // Whole pixels, as the layout rounds: a width a fraction below the text's would elide it.
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
        }
    }
}
