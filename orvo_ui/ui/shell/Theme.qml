pragma Singleton
import QtQuick

// The dark colour palette. Colours with alpha are written #AARRGGBB.
QtObject {
    readonly property color accent: "#64B5F6"
    readonly property color background: "#0D1418"
    readonly property color background_alt: "#151A1F"
    readonly property color band_cool: "#3342A5F5"
    readonly property color band_heat: "#33E65100"
    readonly property color band_hold: "#33F0C674"
    readonly property color band_other: "#226B737C"
    readonly property color border: "#313C46"
    readonly property color danger: "#E0605A"
    readonly property color grid: "#18FFFFFF"
    readonly property color heater_on: "#FF8A65"
    readonly property color kind_cool: "#42A5F5"
    readonly property color kind_heat: "#E65100"
    readonly property color kind_hold: "#F0C674"
    readonly property color kind_other: "#6B737C"
    readonly property color success: "#7CC47F"
    readonly property color surface: "#1E252C"
    readonly property color surface_raised: "#242B33"
    readonly property color surface_selected: "#2F4A5E"
    readonly property color text: "#F2F5F8"
    readonly property color text_dim: "#6B757E"
    readonly property color text_muted: "#A3AEB7"
    readonly property color warning: "#F0C674"
}
