import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// One step of the edited program: a kind-coloured bar, the title over the one-line summary, and the mark
// "Bestätigung" for a step that asks for confirmation. A tap only asks the controller to select the step;
// the highlight follows once the controller has written the selection back. The tap first takes the keyboard
// focus from a field of the step panel being typed into, so that the field commits into the step it was typed
// for before another step is selected.
Rectangle {
    id: step_row

    // The step shown: a StepListItem (title, detail, kind, index, notify, editable).
    property var item: ({ title: "", detail: "", kind: "", index: 0, notify: false, editable: false })
    property bool selected: false

    height: Metrics.touch_size
    color: selected ? Theme.surface_selected : "transparent"

    MouseArea {
        id: step_touch
        objectName: "step_touch"
        anchors.fill: parent
        onClicked: {
            const index = step_row.item.index;
            step_row.forceActiveFocus();
            ProgramEditor.select_step(index);
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Metrics.space_s
        anchors.rightMargin: Metrics.space_s
        spacing: Metrics.space_s

        Rectangle {
            id: kind_bar
            objectName: "kind_bar"
            Layout.fillHeight: true
            Layout.minimumWidth: 5 * Metrics.scale
            Layout.preferredWidth: 5 * Metrics.scale
            Layout.maximumWidth: 5 * Metrics.scale
            radius: 2 * Metrics.scale
            // Exact, case-sensitive keys; anything else (start, end, unknown) is grey.
            color: {
                switch (step_row.item.kind) {
                case "heat": return Theme.kind_heat
                case "hold": return Theme.kind_hold
                case "cool": return Theme.kind_cool
                default: return Theme.kind_other
                }
            }
        }

        ColumnLayout {
            id: step_texts
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 0

            Text {
                id: step_title
                objectName: "step_title"
                Layout.fillWidth: true
                text: step_row.item.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Metrics.font_s
                font.weight: 600
                color: Theme.text
            }
            Text {
                id: step_detail
                objectName: "step_detail"
                Layout.fillWidth: true
                text: step_row.item.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Metrics.font_xs
                color: Theme.text_muted
            }
        }

        Loader {
            id: confirm_mark_slot
            active: step_row.item.notify === true
            // An inactive loader would still take a cell and a gap of the row.
            visible: active
            Layout.fillHeight: true
            Layout.minimumWidth: implicitWidth
            sourceComponent: Text {
                objectName: "confirm_mark"
                text: "Bestätigung"
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Metrics.font_xs
                color: Theme.warning
            }
        }
    }
}
