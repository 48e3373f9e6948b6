// The floor for the window's start-up, memory and idling: the least a Qt 6 Widgets program of the
// same shape needs. The main window's template made into plain widgets (the same 49 controls, so 51
// widgets with the window and the date field's inner editor) in the same face, placed in the same
// dialog units, with a label rewritten once a second. No framework, no messages, no exchange.
// scripts/measure-window.sh measures Pelnaro against it.

#include <QApplication>
#include <QDateEdit>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <string_view>

#include "res/pelnaro_res.h"
#include "res/resource.h"

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const DIALOGTEMPLATE* tmpl = nullptr;
    for (const DIALOGTEMPLATE& t : PelnaroResources().dialogs) {
        if (t.id == IDD_PELNARO_DIALOG) {
            tmpl = &t;
        }
    }
    if (tmpl == nullptr) {
        return 1;
    }

    QWidget window;
    window.setWindowTitle(Utf8(tmpl->caption));
    QFont font;
    font.setFamilies({Utf8(tmpl->faceName), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("AR PL UKai CN"),
                      QStringLiteral("Droid Sans Fallback")});
    font.setPointSize(tmpl->pointSize);
    window.setFont(font);
    const QFontMetrics metrics(font);
    const int baseX = (metrics.horizontalAdvance(
                           QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                           26 +
                       1) /
                      2;
    const int baseY = metrics.height();
    const auto x = [baseX](int units) { return units * baseX / 4; };
    const auto y = [baseY](int units) { return units * baseY / 8; };
    window.setFixedSize(x(tmpl->cx), y(tmpl->cy));

    QLabel* clock = nullptr;
    for (const DIALOGITEMTEMPLATE& item : tmpl->items) {
        const QString text = Utf8(item.text);
        QWidget* control = nullptr;
        if (item.cls == "Button") {
            control = (item.style & BS_TYPEMASK) == BS_GROUPBOX
                          ? static_cast<QWidget*>(new QGroupBox(text, &window))
                          : new QPushButton(text, &window);
        } else if (item.cls == "Edit") {
            control = new QLineEdit(QStringLiteral("0"), &window);
        } else if (item.cls == "Static") {
            auto* label = new QLabel(text, &window);
            label->setWordWrap(true);
            control = label;
            if (item.id == IDC_TIME) {
                clock = label;
                label->clear();
            }
        } else {
            auto* date = new QDateEdit(QDate::currentDate(), &window);
            date->setCalendarPopup(true);
            control = date;
        }
        control->setGeometry(x(item.x), y(item.y), x(item.cx), y(item.cy));
    }

    QTimer tick;
    tick.setTimerType(Qt::CoarseTimer);
    QObject::connect(&tick, &QTimer::timeout, [clock] {
        const QTime now = QTime::currentTime();
        clock->setText(
            QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second()));
    });
    tick.start(1000);
    window.show();
    return QApplication::exec();
}
