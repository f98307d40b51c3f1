pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// The two lists of the versions page side by side: the channels ("Kanal") and the commits or releases of the
// selected channel ("Releases"). A tap only asks the controller to select; the highlight moves when the
// controller writes the new selection.
Item {
    id: root

    // Each column starts at its own natural width; the width left over goes 32 : 68 to the channel and the
    // release column, so the release texts get the larger share. The widths are set outright, from the
    // area's width: Qt's layout would share spare width by its own rule.
    readonly property real free_width: Math.max(
        0, root.width - columns.spacing - branch_column.implicitWidth - release_column.implicitWidth)
    readonly property real branch_width: branch_column.implicitWidth + root.free_width * 0.32
    readonly property real release_width: release_column.implicitWidth + root.free_width * 0.68

    implicitWidth: columns.implicitWidth
    implicitHeight: columns.implicitHeight

    RowLayout {
        id: columns
        anchors.fill: parent
        spacing: Metrics.space_s

        VersionListColumn {
            id: branch_column
            objectName: "branch_column"
            Layout.fillWidth: false
            Layout.fillHeight: true
            Layout.minimumWidth: root.branch_width
            Layout.preferredWidth: root.branch_width
            Layout.maximumWidth: root.branch_width
            heading: "Kanal"
            model: VersionView.branches

            delegate: VersionListRow {
                required property string name
                required property string label
                required property string detail

                objectName: "branch_row"
                width: ListView.view.width
                title: label
                subtitle: detail
                selected: name === VersionView.selected_branch
                onTapped: VersionView.select_branch(name)
            }
        }

        VersionListColumn {
            id: release_column
            objectName: "release_column"
            Layout.fillWidth: false
            Layout.fillHeight: true
            Layout.minimumWidth: root.release_width
            Layout.preferredWidth: root.release_width
            Layout.maximumWidth: root.release_width
            heading: "Releases"
            model: VersionView.commits

            delegate: VersionListRow {
                id: release_row

                required property string subject
                required property string detail
                required property string id

                objectName: "release_row"
                width: ListView.view.width
                title: subject
                subtitle: detail
                selected: release_row.id === VersionView.selected_commit
                onTapped: VersionView.select_commit(release_row.id)
            }
        }
    }
}
