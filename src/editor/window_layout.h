// Where each of the window's controls sits, in its parent's coordinates, under the
// control's object name: the one table the window builds from. Scripts and pixel
// tests find controls at these places, so a number here changes only on purpose.
#pragma once

#include <QRect>
#include <QSize>

#include "editor/overview_strip.h"
#include "render/frame_types.h"

namespace window_layout {

// The page control is wider than the 207 pixels the tabs need, so the typed values
// sit beside the sprite bars; everything else keeps its place.
constexpr int kTypedValuesWidth = 60;
// The client area's right edge before the overview strip.
constexpr int kTabsRight = 801 + kTypedValuesWidth;
// The client area's default size, which is also its smallest: the places below
// are for it.
constexpr int kClientWidth = kTabsRight + kOverviewStripWidth;
constexpr int kClientHeight = 635;
// Below the client area; fixed, so scripts that drive the window know where the
// client area lies.
constexpr int kStatusBarHeight = 20;

constexpr int kTrackBarWidth = 196, kTrackBarHeight = 25;
constexpr int kTabBarsLeft = 0;

// On the client area. The view panel holds the GL surface; the two scroll buttons
// sit above and over the foot of it.
constexpr QRect Panel3{0, 39, kViewPanelWidth, kViewPanelHeight};
constexpr QRect XiButton1{0, 8, 585, 25};
constexpr QRect XiButton3{0, 560, 577, 25};
constexpr QRect Panel1{583, 8, 185, 58};
constexpr QRect PageControl1{579, 72, 207 + kTypedValuesWidth, 529};
// From the top of the readout panel to the foot of the tabs.
constexpr QRect Overview{kTabsRight, 8, kOverviewStripWidth, 593};

// The places that follow the client area's size. The view panel takes all the
// growth; the readout panel, the tabs and the overview strip keep their size and
// stay right of it; the scroll buttons stretch with it, the back button at its foot.
struct GrowingPlaces {
  QRect Panel3, XiButton1, XiButton3, Panel1, PageControl1, Overview;
};

constexpr QRect Moved(const QRect& place, int dx, int dy) {
  return {place.x() + dx, place.y() + dy, place.width(), place.height()};
}
constexpr QRect Widened(const QRect& place, int dw, int dh) {
  return {place.x(), place.y(), place.width() + dw, place.height() + dh};
}

constexpr GrowingPlaces PlacesFor(QSize client) {
  const int dw = client.width() > kClientWidth ? client.width() - kClientWidth : 0;
  const int dh = client.height() > kClientHeight ? client.height() - kClientHeight : 0;
  return {
      Widened(Panel3, dw, dh), Widened(XiButton1, dw, 0),  Moved(Widened(XiButton3, dw, 0), 0, dh),
      Moved(Panel1, dw, 0),    Moved(PageControl1, dw, 0), Moved(Overview, dw, 0)};
}

// On the readout panel: number readouts one above the other, wide enough for 15
// significant digits, so long values never run into their neighbours.
constexpr QRect Label1{8, 2, 120, 13};
constexpr QRect Label2{8, 15, 120, 13};
constexpr QRect Label3{8, 28, 120, 13};
constexpr QRect Label4{94, 45, 32, 13};
constexpr QRect Label5{150, 8, 32, 33};

// On every tab: which object the tab's controls change, beside its position readouts.
constexpr QRect TargetLabel{136, 24, 125, 18};

// The sprites tab.
constexpr QRect Label33{8, 4, 125, 18};
constexpr QRect Label34{8, 24, 125, 18};
constexpr QRect Label35{136, 4, 57, 18};
constexpr QRect XiButton16{0, 48, 73, 25};
constexpr QRect Edit4{71, 48, 41, 21};
constexpr QRect XiButton17{115, 48, 81, 25};
constexpr QRect XiButton18{54, 75, 73, 25};
// The filter box takes the top of what was the list's place.
constexpr QRect CatalogueFilter{3, 106, 185, 21};
constexpr QRect ListBox1{3, 129, 185, 90};
constexpr QRect XiButton2{0, 240, 97, 25};
constexpr QRect XiButton19{123, 240, 57, 25};
constexpr QRect Label6{8, 271, 169, 25};
constexpr QRect TrackBar1{kTabBarsLeft, 302, kTrackBarWidth, kTrackBarHeight};
constexpr QRect LLW{8, 333, 90, 25};
constexpr QRect LLH{100, 333, 90, 25};
constexpr QRect Label7{8, 364, 169, 25};
constexpr QRect TrackBar2{kTabBarsLeft, 395, kTrackBarWidth, kTrackBarHeight};
constexpr QRect Label8{8, 426, 169, 25};
constexpr QRect TrackBar3{kTabBarsLeft, 449, kTrackBarWidth, kTrackBarHeight};

// Typed values: right of the bars, level with them, centred on the bar's height.
constexpr int kTypedValueLeft = kTabBarsLeft + kTrackBarWidth + 4;
constexpr int kTypedValueWidth = 58, kTypedValueHeight = 21;
constexpr int kTypedValueDrop = (kTrackBarHeight - kTypedValueHeight) / 2;
constexpr QRect TypedValueBeside(const QRect& bar) {
  return {kTypedValueLeft, bar.top() + kTypedValueDrop, kTypedValueWidth, kTypedValueHeight};
}
constexpr QRect SizeSpin = TypedValueBeside(TrackBar1);
constexpr QRect AngleSpin = TypedValueBeside(TrackBar2);
constexpr QRect SpinSpin = TypedValueBeside(TrackBar3);

// The generators tab.
constexpr QRect Label9{8, 4, 125, 18};
constexpr QRect Label10{8, 24, 125, 18};
constexpr QRect XiButton4{0, 60, 75, 25};
constexpr QRect Edit1{72, 64, 49, 21};
constexpr QRect XiButton5{121, 60, 75, 25};
constexpr QRect XiButton6{56, 91, 75, 25};
constexpr QRect XiButton9{0, 122, 161, 25};
constexpr QRect XiButton7{0, 153, 105, 25};
constexpr QRect XiButton8{121, 153, 75, 25};
constexpr QRect CheckBox1{0, 184, 97, 17};
constexpr QRect ComboBox1{8, 264, 73, 21};
constexpr QRect ComboBox2{87, 264, 88, 21};
constexpr QRect Label13{8, 305, 89, 25};
constexpr QRect Label14{103, 305, 89, 25};
constexpr QRect Edit2{8, 336, 81, 21};
constexpr QRect Edit3{104, 336, 80, 21};

// The guns tab.
constexpr QRect Label15{8, 4, 125, 18};
constexpr QRect Label12{8, 24, 125, 18};
constexpr QRect XiButton11{0, 60, 66, 25};
constexpr QRect Edit5{72, 64, 41, 21};
constexpr QRect XiButton10{119, 60, 75, 25};
constexpr QRect XiButton12{56, 91, 75, 25};
constexpr QRect XiButton13{0, 122, 137, 25};
constexpr QRect XiButton14{0, 167, 89, 25};
constexpr QRect XiButton15{112, 167, 75, 25};
constexpr QRect Label11{8, 223, 89, 25};
constexpr QRect Edit6{8, 254, 57, 21};

}  // namespace window_layout
