#include "framework/qt/helpviewer.h"
#include "framework/dialogmanager.h"
#include "framework/help/helpfile.h"
#include "framework/help/history.h"
#include "framework/help/htmlwriter.h"
#include "framework/help/placement.h"
#include "framework/qt/frame.h"
#include "framework/qt/qtwindowsystem.h"
#include "framework/qt/utf8.h"
#include "framework/resources.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <optional>
#include <string>

namespace {

helpdoc::Rect ToRect(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

QRect ToQRect(const helpdoc::Rect& r) {
    return {r.left, r.top, helpdoc::Width(r), helpdoc::Height(r)};
}

// Where the anchor of that name begins in the document, or -1.
int AnchorPosition(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name)) {
                return it.fragment().position();
            }
        }
    }
    return -1;
}

class HelpViewer final : public QDialog {
public:
    HelpViewer() {
        setObjectName(QStringLiteral("HelpViewer"));
        // A window of its own beside the program, as a help engine's is: not owned by the main
        // window, so that it stays usable while a message box disables that window.
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        m_browser = new QTextBrowser(this);
        m_browser->setObjectName(QStringLiteral("HelpText"));
        // Links are followed only within the document: a help file cannot make the program open
        // another file, a program or a network address.
        m_browser->setOpenLinks(false);
        m_browser->setOpenExternalLinks(false);
        // A caret the arrow keys move, so that a screen reader reads on from the topic shown.
        m_browser->setTextInteractionFlags(Qt::TextBrowserInteraction |
                                           Qt::TextSelectableByKeyboard);
        connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
        m_browser->installEventFilter(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_browser);
    }

    void ShowTopic(QWidget* owner, const QString& helpFile, unsigned long context) {
        FollowOwner(owner);
        if (QWidget* asking = QApplication::activeWindow(); asking != this) {
            m_askedFrom = asking;
        }
        const helpdoc::Document document = Load(helpFile);
        m_history.Clear();
        m_topic = Utf8(helpdoc::TopicOfContext(document, context));
        if (m_topic.isEmpty()) {
            m_browser->moveCursor(QTextCursor::Start);
            m_browser->verticalScrollBar()->setValue(0);
        } else {
            ShowAnchor(m_topic);
        }
        setProperty("helpTopic", m_topic);
        if (!isVisible()) {
            Place(owner);
        }
        if (isMinimized()) {
            showNormal();
        } else {
            show();
        }
        StayUsableOverModalBox();
        raise();
        activateWindow();
    }

    // Escape, the close box and close() all end here: the frame the user leaves the viewer in is
    // where the next opening puts it.
    void done(int result) override {
        if (isVisible()) {
            helpdoc::HelpWindowPlaceOfTheRun().Remember(ToRect(frameGeometry()));
        }
        const bool active = isActiveWindow();
        QDialog::done(result);
        // The user goes back to the window the help was asked from (a window that shows a box
        // hands it on to the box), not to the one the window manager would pick.
        if (QWidget* asking = m_askedFrom.data();
            active && asking != nullptr && asking->isVisible()) {
            asking->activateWindow();
        }
    }

private:
    helpdoc::Document Load(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        helpdoc::Document document =
            helpdoc::LoadHelpDocument(
                std::string_view(name.constData(), static_cast<std::size_t>(name.size())),
                helpdoc::Platform::kLinux)
                .document;
        m_browser->setHtml(Utf8(helpdoc::WriteHtml(document)));
        setWindowTitle(Utf8(helpdoc::Caption(document, AfxLoadString(AFX_IDS_HELP))));
        m_browser->setAccessibleName(windowTitle());
        return document;
    }

    void FollowLink(const QUrl& link) {
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
            m_history.Followed(static_cast<std::size_t>(m_browser->verticalScrollBar()->value()));
            ShowAnchor(link.fragment());
        }
    }

    // Back along the links followed, by the framework's keys for it, in the text.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_browser && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const UINT vk = key->key() == Qt::Key_Left        ? VK_LEFT
                            : key->key() == Qt::Key_Backspace ? VK_BACK
                                                              : 0;
            if (vk != 0 && AfxIsHelpBackKey(vk, QtWindowSystem::Modifiers(*key))) {
                Back();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

    // Where the last link was followed from, the caret at the top of the view again.
    void Back() {
        if (const std::optional<std::size_t> place = m_history.Back()) {
            // The caret is found at the top of the view once it stands there; setting it may
            // scroll by a line, so the view is put back after.
            m_browser->verticalScrollBar()->setValue(static_cast<int>(*place));
            m_browser->setTextCursor(m_browser->cursorForPosition(QPoint(0, 0)));
            m_browser->verticalScrollBar()->setValue(static_cast<int>(*place));
        }
    }

    // The anchor at the top of the view, and the caret at it: where a reader starts reading.
    void ShowAnchor(const QString& name) {
        if (const int at = AnchorPosition(*m_browser->document(), name); at >= 0) {
            QTextCursor caret(m_browser->document());
            caret.setPosition(at);
            m_browser->setTextCursor(caret);
        }
        m_browser->scrollToAnchor(name);
    }

    // The viewer goes when the window it helps with goes, so that nothing of it outlives the
    // program's windows.
    void FollowOwner(QWidget* owner) {
        QWidget* window = owner != nullptr ? owner->window() : nullptr;
        if (window == m_owner) {
            return;
        }
        disconnect(m_ownerGone);
        m_owner = window;
        if (window != nullptr) {
            m_ownerGone = connect(window, &QObject::destroyed, this, [this] { delete this; });
        }
    }

    // The frame the help library chooses, in the screen's logical pixels, which already carry
    // Qt's scale; the sizes grow further with a font resolution above 96 dots per inch. Until
    // the window manager has framed the viewer, the owner's frame tells how thick it will be.
    void Place(QWidget* owner) {
        const bool besideOwner = owner != nullptr && owner->isVisible();
        QScreen* screen = besideOwner ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return;
        }
        QMargins margins = FrameMargins(*this);
        if (margins.isNull() && besideOwner) {
            margins = FrameMargins(*owner);
        }
        const helpdoc::Rect area = ToRect(screen->availableGeometry());
        const int dpi = qRound(screen->logicalDotsPerInchX());
        helpdoc::HelpWindowPlace& place = helpdoc::HelpWindowPlaceOfTheRun();
        const helpdoc::Rect frame =
            besideOwner ? place.OpenAt(ToRect(owner->frameGeometry()), area, dpi,
                                       AfxOwnedFramesShown(QtWindowSystem::Handle(owner)))
                        : place.OpenAlone(area, dpi);
        const QRect outer = ToQRect(frame);
        resize(outer.size().shrunkBy(margins));
        move(outer.topLeft());  // a window's position is its frame's
    }

    // F1 in a message box asks for the box's topic while the box blocks every other window: the
    // viewer then belongs to the box, the one window a modal box leaves usable, until it closes.
    void StayUsableOverModalBox() {
        QWindow* viewer = windowHandle();
        if (viewer == nullptr) {
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        QWindow* box = modal != nullptr && modal != this ? modal->windowHandle() : nullptr;
        if (viewer->transientParent() != box) {
            viewer->setTransientParent(box);
        }
    }

    QTextBrowser* m_browser = nullptr;
    helpdoc::HelpHistory m_history;  // by the scroll bar's value
    QString m_topic;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_askedFrom;  // the active window when the help was last asked for
    QMetaObject::Connection m_ownerGone;
};

}  // namespace

bool ShowHelpTopic(QWidget* owner, const QString& helpFile, unsigned long context) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return false;
    }
    static QPointer<HelpViewer> viewer;
    if (viewer == nullptr) {
        viewer = new HelpViewer();
    }
    viewer->ShowTopic(owner, helpFile, context);
    return true;
}
