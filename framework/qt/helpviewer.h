#pragma once
// The help engine on this platform: a viewer window of our own that shows the help document as
// the help library reads it for this edition (framework/help), opened at the topic of a context.

#include <QString>

class QWidget;

// Shows the topic of `context` from `helpFile` in the help viewer, opening the viewer (one per
// process, reused) beside `owner`. A help file that is missing or unreadable is told inside the
// viewer, which still counts as started. Returns false only when the viewer itself cannot be shown
// (no application object, or called from a thread other than the GUI thread).
bool ShowHelpTopic(QWidget* owner, const QString& helpFile, unsigned long context);
