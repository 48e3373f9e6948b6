// The floor for the window's start-up, memory and idling: the least a Qt 6 Widgets program of the
// same shape needs. The main window's template made into plain widgets (the same 49 controls, so 51
// widgets with the window and the date field's inner editor) in the same faces, placed in the same
// dialog units (the framework's data and arithmetic, so that both measure the same layout), with a
// label rewritten once a second. No windows of the framework, no messages, no exchange.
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

#include "framework/dialogtemplate.h"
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
    QStringList families{Utf8(tmpl->faceName)};
    for (const std::string_view face : AfxChineseFaces()) {
        families << Utf8(face);
    }
    font.setFamilies(families);
    font.setPointSize(tmpl->pointSize);
    window.setFont(font);
    const QFontMetrics metrics(font);
    const DialogUnits units = AfxDialogUnits(
        metrics.horizontalAdvance(QLatin1String(kDialogUnitLetters.data(),
                                                static_cast<qsizetype>(kDialogUnitLetters.size()))),
        metrics.height());
    const auto x = [&units](int u) { return units.X(u); };
    const auto y = [&units](int u) { return units.Y(u); };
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
