#include "framework/qt/helpviewer.h"
#include "framework/qt/frame.h"
#include "framework/qt/utf8.h"
#include "framework/resources.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace {

// Far beyond any help document; a device or a runaway file put in its place is refused instead of
// stalling the program while it is read.
constexpr qint64 kMaxHelpFileBytes = 8 * 1024 * 1024;

QString Tr(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The anchor a topic carries in the help document: its context in lower-case hexadecimal.
QString AnchorOf(unsigned long context) {
    return QStringLiteral("0x") + QString::number(context, 16);
}

bool HasAnchor(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name)) {
                return true;
            }
        }
    }
    return false;
}

// A page of the viewer's own, for a help file it cannot show. The path is the user's data: it is
// escaped, never interpreted.
QString ProblemPage(const char* what, const QString& path) {
    return Tr("<html><head><title>") + Utf8(AfxLoadString(AFX_IDS_HELP)) +
           Tr("</title></head><body><h3>") + Tr(what) +
           Tr("</h3><p>帮助窗口在以下位置查找帮助文件：</p><p><code>") + path.toHtmlEscaped() +
           Tr("</code></p><p>帮助文件与程序放在同一目录下，文件名与程序相同、扩展名为 "
              "<code>.HLP</code>。</p></body></html>");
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
        connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_browser);
        // About forty Chinese characters a line and thirty-six lines.
        const QFontMetrics metrics(font());
        resize(metrics.lineSpacing() * 34, metrics.lineSpacing() * 36);
    }

    void ShowTopic(QWidget* owner, const QString& helpFile, unsigned long context) {
        FollowOwner(owner);
        Load(helpFile);
        const QString anchor = AnchorOf(context);
        if (HasAnchor(*m_browser->document(), anchor)) {
            m_topic = anchor;
            m_browser->scrollToAnchor(anchor);
        } else {
            m_topic.clear();
            m_browser->verticalScrollBar()->setValue(0);
        }
        setProperty("helpTopic", m_topic);
        if (!isVisible()) {
            PlaceBeside(owner);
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

private:
    void Load(const QString& path) {
        const QFileInfo info(path);
        QString html;
        if (!info.exists()) {
            html = ProblemPage("找不到帮助文件", path);
        } else if (!info.isFile() || info.size() > kMaxHelpFileBytes) {
            html = ProblemPage("这不是帮助文件", path);
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                html = ProblemPage("无法读取帮助文件", path);
            } else {
                const QByteArray bytes = file.read(kMaxHelpFileBytes);
                // A binary file under the help file's name (a help file of another format) would
                // show as garbage.
                if (bytes.contains('\0')) {
                    html = ProblemPage("无法显示这种格式的帮助文件", path);
                } else {
                    html = QString::fromUtf8(bytes);
                }
            }
        }
        m_browser->setHtml(html);
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? Utf8(AfxLoadString(AFX_IDS_HELP)) : title);
    }

    void FollowLink(const QUrl& link) {
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
            m_browser->scrollToAnchor(link.fragment());
        }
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

    // Beside the owner, to its right or else to its left, where the screen has room; otherwise
    // against the screen's edge on the owner's roomier side, covering as little of it as it can.
    // The viewer's frame, title bar included, stays inside the screen's available area: until the
    // window manager has framed the viewer, the owner's frame tells how thick it will be.
    void PlaceBeside(QWidget* owner) {
        QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return;
        }
        const bool besideOwner = owner != nullptr && owner->isVisible();
        const QMargins frameMargins = besideOwner ? FrameMargins(*owner) : QMargins();
        const QRect area = screen->availableGeometry().marginsRemoved(frameMargins);
        QRect frame(QPoint(0, 0), size().boundedTo(area.size() * 9 / 10));
        if (!besideOwner) {
            frame.moveCenter(area.center());
        } else {
            const QRect beside = owner->frameGeometry().marginsRemoved(frameMargins);
            const int roomRight =
                area.right() - beside.right() - frameMargins.left() - frameMargins.right();
            const int roomLeft =
                beside.left() - area.left() - frameMargins.left() - frameMargins.right();
            // Narrower than it would like, down to some twenty-five characters a line, rather
            // than over the owner.
            const int narrowest = std::min(frame.width(), fontMetrics().lineSpacing() * 24);
            if (std::max(roomRight, roomLeft) > narrowest) {
                frame.setWidth(std::min(frame.width(), std::max(roomRight, roomLeft) - 1));
            }
            if (roomRight > frame.width()) {
                frame.moveLeft(beside.right() + frameMargins.left() + frameMargins.right() + 1);
            } else if (roomLeft > frame.width()) {
                frame.moveRight(beside.left() - frameMargins.left() - frameMargins.right() - 1);
            } else if (roomRight >= roomLeft) {
                frame.moveRight(area.right());
            } else {
                frame.moveLeft(area.left());
            }
            frame.moveTop(std::clamp(beside.top(), area.top(), area.bottom() - frame.height() + 1));
        }
        resize(frame.size());
        move(frame.topLeft() - QPoint(frameMargins.left(), frameMargins.top()));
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
    QString m_topic;
    QPointer<QWidget> m_owner;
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
