#pragma once
// The window manager's frame around a top-level widget, as margins around its client area; null
// while the window manager has not framed it (or where there is none, as offscreen).

#include <QMargins>
#include <QRect>
#include <QWidget>

inline QMargins FrameMargins(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
