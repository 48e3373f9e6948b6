#pragma once
// Texts that fit their controls in whatever face the desktop has. The template places every
// control in dialog units of the chosen face, which keeps the proportions the window was drawn
// with; but the Latin letters of a CJK face are wider, relative to its average character, in some
// faces than in others, so a short unit label ("mW") can come out wider than the few units the
// template gives it. Such a control grows into the free space beside it: to the right first (the
// side its text runs to), then to the left, and for a text of several lines downwards, then
// upwards. It never grows into another control, out of the group box that holds it, or out of the
// window. The window system measures (GetTextShortfall) and moves (SetChildRect); the rule is here.

#include "framework/afxdefs.h"
#include "framework/resources.h"

// Grows, in template order, every control of the dialog whose text does not fit. A control
// already grown is an obstacle for those after it. Group boxes and which controls are visible
// come from the template.
void AfxFitTexts(HWND dialog, const DIALOGTEMPLATE& tmpl);

// Whether the control lays its text out broken into lines at its width, as the window system is
// asked to measure it: a push button with BS_MULTILINE, and a word-wrapping static text two lines
// of the dialog's face tall or more. A label one line high keeps its text on one line: breaking it
// would put the rest below its bottom edge, where growing to the right shows it whole. Every
// other text keeps to the lines it has.
bool AfxTextBreaksAtWidth(const DIALOGITEMTEMPLATE& item);
