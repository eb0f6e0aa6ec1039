#pragma once
// The stock Qt Widgets window the demonstration on Qt is measured against: the same content
// built from stock widgets under Qt's default style, as a Qt program would be written.
class QWidget;

// A top-level window of the demo's size: a frame painted with a linear gradient holding
// two progress bars, two sliders and a push button, and a link label below it.
QWidget* NuvQtPeerWindow();
