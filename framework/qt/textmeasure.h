#pragma once
// The measure behind GetTextShortfall: how much room a control's text lacks, laid out as the
// style draws the control. The rule that grows a control into free space is the framework's
// (framework/textfit.h).

#include <QSize>

class QWidget;

// The extra pixels a label, group box or push button needs, right and down, for its text (a
// push button with the widest bevel, the default one's), broken into lines at its width where
// `breakAtWidth` says so; zero where it fits and for every other control.
QSize TextShortfall(const QWidget* control, bool breakAtWidth);
