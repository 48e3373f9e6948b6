#pragma once
// Texts that fit their controls in whatever face the desktop has. The template places every
// control in dialog units of the chosen face, which keeps the proportions the window was drawn
// with; but the Latin letters of a CJK face are wider, relative to its average character, in some
// faces than in others, so a short unit label ("mW") can come out wider than the few units the
// template gives it. Such a control grows into the free space beside it: to the right first (the
// side its text runs to), then to the left, and for a text of several lines downwards, then
// upwards. It never grows into another control, out of the group box that holds it, or out of the
// window.

#include <QRect>
#include <vector>

class QWidget;

// The extra pixels each control needs, right and down, for its text; zero where it fits.
QSize TextShortfall(const QWidget* control);

// Grows, in template order, every control whose text does not fit. A control already grown is an
// obstacle for those after it.
void GrowToFitTexts(const std::vector<QWidget*>& controls, const QRect& client);
