// The help viewer on real Qt widgets, headless: which topic of the shipped help document each help
// context opens, what the viewer says about a help file it cannot show, that an unusual path is
// opened as it is, and that the document's links stay inside the document.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWidget>
#include <ostream>
#include <thread>

#include <sys/stat.h>

#include "framework/qt/helpviewer.h"
#include "tests/support/case_name.h"

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

const QString kHelpDocument = Utf8(PELNARO_HELP_DOCUMENT);

QWidget* FindViewer() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("HelpViewer")) {
            return w;
        }
    }
    return nullptr;
}

int CountViewers() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        n += w->objectName() == QStringLiteral("HelpViewer") ? 1 : 0;
    }
    return n;
}

// The block that holds the anchor, or the document's first block for no anchor.
QTextBlock BlockOf(const QTextDocument& document, const QString& anchor) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (anchor.isEmpty()) {
            return block;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(anchor)) {
                return block;
            }
        }
    }
    return {};
}

QTextBrowser* TextOf(QWidget* viewer) {
    return viewer->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
}

// The user clicks the middle of the first occurrence of `word` in the viewer's text.
void Click(QTextBrowser* text, const QString& word) {
    const QTextCursor found = text->document()->find(word);
    ASSERT_FALSE(found.isNull());
    QTextCursor middle(text->document());
    middle.setPosition(found.selectionStart() + 1);
    const QPointF at = text->cursorRect(middle).center();
    const QPointF global = text->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(text->viewport(), &press);
    QApplication::sendEvent(text->viewport(), &release);
    QApplication::processEvents();
}

class HelpViewerTest : public ::testing::Test {
protected:
    void TearDown() override {
        delete FindViewer();
        QApplication::processEvents();
    }

    // Shows a topic and returns the viewer, laid out, as the user would see it.
    QWidget* Show(const QString& file, unsigned long context, QWidget* owner = nullptr) {
        EXPECT_TRUE(ShowHelpTopic(owner, file, context));
        QApplication::processEvents();
        QWidget* viewer = FindViewer();
        EXPECT_NE(viewer, nullptr);
        return viewer;
    }

    // A copy of the help document at `dir`/`name`, made with the directories it needs.
    QString CopyHelp(const QString& dir, const QString& name) {
        EXPECT_TRUE(QDir().mkpath(dir));
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(kHelpDocument, path));
        return path;
    }

    static QString Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

// Every context the program asks for has its own topic in the shipped document; any other context
// shows the document from its top.
struct TopicCase {
    const char* name;
    unsigned long context;
    const char* topic;    // the anchor shown, "" for the top
    const char* heading;  // a text the topic starts with
};
// A case prints as its name in the test list.
void PrintTo(const TopicCase& c, std::ostream* os) {
    *os << c.name;
}

const TopicCase kTopics[] = {
    {"MainWindow", 0x20066, "0x20066", "主窗口与操作方法"},
    {"AboutBox", 0x20064, "0x20064", "“关于 Pelnaro”对话框"},
    {"NotANumberBox", 0x3F111, "0x3f111", "请键入一个数。"},
    {"InternalFailureBox", 0x3F108, "0x3f108", "内部应用程序出错。"},
    {"MemoryBox", 0x3F121, "0x3f121", "内存不足。"},
    {"NotSupportedBox", 0x3F122, "0x3f122", "试图执行系统不支持的操作。"},
    {"UnknownDialog", 0x20099, "", "Pelnaro 帮助"},
    {"Zero", 0, "", "Pelnaro 帮助"},
};

class HelpTopicTest : public HelpViewerTest, public ::testing::WithParamInterface<TopicCase> {};

TEST_P(HelpTopicTest, OpensTheTopicOfItsContext) {
    const TopicCase& c = GetParam();
    QWidget* viewer = Show(kHelpDocument, c.context);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->property("helpTopic").toString(), Utf8(c.topic));
    EXPECT_EQ(viewer->windowTitle(), Utf8("Pelnaro 帮助"));
    // The topic's heading is the first line on screen, or on screen with the document scrolled to
    // its end.
    QTextBrowser* text = TextOf(viewer);
    const QTextBlock heading = BlockOf(*text->document(), Utf8(c.topic));
    ASSERT_TRUE(heading.isValid());
    EXPECT_TRUE(heading.text().startsWith(Utf8(c.heading))) << heading.text().toStdString();
    const int top =
        static_cast<int>(text->document()->documentLayout()->blockBoundingRect(heading).top());
    const QScrollBar* scroll = text->verticalScrollBar();
    const int shown = text->viewport()->height();
    EXPECT_GE(top, scroll->value());
    EXPECT_LT(top, scroll->value() + shown);
    if (scroll->value() < scroll->maximum()) {
        EXPECT_LT(top - scroll->value(), text->fontMetrics().lineSpacing() * 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, HelpTopicTest, ::testing::ValuesIn(kTopics), CaseName());

TEST_F(HelpViewerTest, OneViewerServesEveryRequest) {
    Show(kHelpDocument, 0x20066);
    QWidget* viewer = Show(kHelpDocument, 0x20064);
    EXPECT_EQ(CountViewers(), 1);
    EXPECT_EQ(viewer->property("helpTopic").toString(), QStringLiteral("0x20064"));
}

TEST_F(HelpViewerTest, ClosedViewerOpensAgain) {
    QWidget* viewer = Show(kHelpDocument, 0x20066);
    viewer->close();
    QApplication::processEvents();
    viewer = Show(kHelpDocument, 0x20064);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->property("helpTopic").toString(), QStringLiteral("0x20064"));
}

// The help file's path comes from wherever the user put the program: it is opened as a file name,
// whatever characters it holds.
TEST_F(HelpViewerTest, OpensHelpFileAtUnusualPath) {
    const char* const folders[] = {
        "with spaces",   "hash#and%20percent", "帮助 文件", "quote'semicolon;$(touch x)&amp",
        "<b>markup</b>",
    };
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const QString path =
            CopyHelp(m_dir.path() + QLatin1Char('/') + Utf8(folder), QStringLiteral("Pelnaro.HLP"));
        QWidget* viewer = Show(path, 0x20066);
        EXPECT_EQ(viewer->property("helpTopic").toString(), QStringLiteral("0x20066"));
        EXPECT_EQ(viewer->windowTitle(), Utf8("Pelnaro 帮助"));
    }
}

// A help file the viewer cannot show is its own affair: it says so inside the viewer, naming the
// path it looked at, and the request still counts as started.
struct ProblemCase {
    const char* name;
    const char* says;
};
// A case prints as its name in the test list.
void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpFileProblemTest : public HelpViewerTest,
                            public ::testing::WithParamInterface<ProblemCase> {
protected:
    QString MakeProblem(const std::string& name) {
        const QString base = m_dir.path() + QStringLiteral("/dir <b>with</b> & spaces");
        QDir().mkpath(base);
        if (name == "Missing") {
            return base + QStringLiteral("/Pelnaro.HLP");
        }
        if (name == "Directory") {
            QDir().mkpath(base + QStringLiteral("/Pelnaro.HLP"));
            return base + QStringLiteral("/Pelnaro.HLP");
        }
        if (name == "Fifo") {
            // Reading a pipe would wait for a writer that never comes.
            const QString path = base + QStringLiteral("/Pelnaro.HLP");
            EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            return path;
        }
        if (name == "Binary") {
            return Write(base + QStringLiteral("/Pelnaro.HLP"),
                         QByteArray("?_\x03\0\x2c\0\0\0\xff\xff\xff\xff", 12));
        }
        // Unreadable: a help file whose permissions forbid reading (root reads anything).
        const QString path = Write(base + QStringLiteral("/Pelnaro.HLP"), "<p>secret</p>");
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        return path;
    }
};

const ProblemCase kProblems[] = {
    {"Missing", "找不到帮助文件"},      {"Directory", "这不是帮助文件"},
    {"Fifo", "这不是帮助文件"},         {"Binary", "无法显示这种格式的帮助文件"},
    {"Unreadable", "无法读取帮助文件"},
};

TEST_P(HelpFileProblemTest, IsToldInsideTheViewer) {
    const ProblemCase& c = GetParam();
    const QString path = MakeProblem(c.name);
    QFile probe(path);
    if (std::string(c.name) == "Unreadable" && probe.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "this user can read any file";
    }
    QWidget* viewer = Show(path, 0x20066);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->property("helpTopic").toString(), QString());
    const QString shown = TextOf(viewer)->toPlainText();
    EXPECT_TRUE(shown.contains(Utf8(c.says))) << shown.toStdString();
    // The path is shown as text: its markup characters are not markup.
    EXPECT_TRUE(shown.contains(path)) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, HelpFileProblemTest, ::testing::ValuesIn(kProblems), CaseName());

TEST_F(HelpViewerTest, LinksStayInsideTheDocument) {
    const QString path =
        Write(m_dir.path() + QStringLiteral("/links.HLP"),
              "<html><head><title>T</title></head><body>"
              "<p><a href='#far'>far</a> <a href='file:///etc/hostname'>out</a></p>" +
                  QByteArray(4000, '\n').replace('\n', "<p>line</p>") +
                  "<p><a name='far'></a>far topic</p></body></html>");
    QWidget* viewer = Show(path, 0x20066);
    QTextBrowser* text = TextOf(viewer);
    const QString before = text->toHtml();

    Click(text, QStringLiteral("out"));
    EXPECT_EQ(text->toHtml(), before);
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);

    Click(text, QStringLiteral("far"));
    EXPECT_GT(text->verticalScrollBar()->value(), 0);
    EXPECT_EQ(text->toHtml(), before);
}

TEST_F(HelpViewerTest, ViewerGoesWithItsOwner) {
    auto* owner = new QWidget();
    owner->show();
    QPointer<QWidget> viewer = Show(kHelpDocument, 0x20066, owner);
    ASSERT_FALSE(viewer.isNull());
    delete owner;
    EXPECT_TRUE(viewer.isNull());
    // And a later request opens a fresh one.
    EXPECT_NE(Show(kHelpDocument, 0x20066), nullptr);
}

// The window system tells a window when a modal window starts or stops blocking it.
class BlockWatch final : public QObject {
public:
    bool blocked = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) {
            blocked = true;
        } else if (event->type() == QEvent::WindowUnblocked) {
            blocked = false;
        }
        return false;
    }
};

// F1 in a message box opens help while the box blocks the program's windows: the viewer must not
// be one of them, or the user could read it only after closing the box.
TEST_F(HelpViewerTest, StaysUsableWhileMessageBoxIsOpen) {
    BlockWatch watch;
    QWidget* viewer = Show(kHelpDocument, 0x20066);
    viewer->installEventFilter(&watch);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Pelnaro"), Utf8("请键入一个数。"));
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::processEvents();
    ASSERT_TRUE(watch.blocked);  // the box blocks the viewer opened before it

    Show(kHelpDocument, 0x3F111);
    EXPECT_FALSE(watch.blocked);
    EXPECT_EQ(viewer->property("helpTopic").toString(), QStringLiteral("0x3f111"));

    box.close();
    QApplication::processEvents();
    EXPECT_FALSE(watch.blocked);
    Show(kHelpDocument, 0x20066);
    EXPECT_FALSE(watch.blocked);
}

TEST_F(HelpViewerTest, RefusesOtherThreads) {
    bool shown = true;
    std::thread worker([&shown] { shown = ShowHelpTopic(nullptr, kHelpDocument, 0x20066); });
    worker.join();
    EXPECT_FALSE(shown);
    EXPECT_EQ(FindViewer(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return RUN_ALL_TESTS();
}
