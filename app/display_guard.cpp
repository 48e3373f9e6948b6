/*
 * Catches a missing display in two stages. DisplayNamed looks only at the environment, so it can
 * run before Qt exists; a display that is named but unreachable is left to EndOnFatal, which Qt
 * calls while a guard object lives. Handler and guard share two file-level variables, since a
 * plain function pointer carries no state, so guards must not overlap: a second would save
 * EndOnFatal as its own predecessor.
 */
#include "app/display_guard.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace display_guard {
namespace {

std::string g_programName;
QtMessageHandler g_previous = nullptr;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // Set but empty counts as unset: DISPLAY="" gives false.
    return value != nullptr && *value != '\0';
}

void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (g_previous != nullptr) {
            g_previous(type, context, message);
        }
        return;
    }
    // Qt's first sentence goes with ours; its advice to reinstall would mislead here.
    const QByteArray detail =
        message.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(". "), 0, 0).toLocal8Bit();
    std::fprintf(stderr,
                 "%s: the window system could not be started (%s).\n"
                 "%s needs a graphical display: run it in an X11 or Wayland desktop session, or "
                 "check DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM.\n",
                 g_programName.c_str(), detail.constData(), g_programName.c_str());
    // _Exit need not flush stdio buffers.
    std::fflush(stderr);
    // Qt's state is unusable after a fatal message: leave at once, without destructors.
    std::_Exit(1);
}

}  // namespace

bool DisplayNamed(std::string_view programName) {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("WAYLAND_DISPLAY") || IsSet("DISPLAY")) {
        return true;
    }
    // A string_view need not end in a null, which %s requires.
    const std::string name(programName);
    std::fprintf(stderr,
                 "%s: cannot open its window: no graphical display is available (neither DISPLAY "
                 "nor WAYLAND_DISPLAY is set).\n"
                 "%s needs a graphical display: run it in an X11 or Wayland desktop session.\n",
                 name.c_str(), name.c_str());
    return false;
}

FatalMessagesEndQuietly::FatalMessagesEndQuietly(std::string_view programName) {
    // Stored before the handler is installed, so no fatal message finds the name empty.
    g_programName = programName;
    g_previous = qInstallMessageHandler(EndOnFatal);
}

FatalMessagesEndQuietly::~FatalMessagesEndQuietly() {
    // Restored before the pointer is cleared, so EndOnFatal can forward messages until it is
    // replaced.
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

}  // namespace display_guard
