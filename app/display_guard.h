#pragma once
// Start-up where no window can be opened: the program ends with a message on standard error that
// says what failed and that it needs a graphical display, and a non-zero exit status, instead of
// Qt's abort and a core dump.

#include <string_view>

namespace display_guard {

// Whether the environment names a display for Qt to try (QT_QPA_PLATFORM, WAYLAND_DISPLAY or
// DISPLAY). When it names none, says so on standard error for `programName` and returns false.
bool DisplayNamed(std::string_view programName);

// While an object of this class lives, a fatal message from Qt (its platform plugin could not be
// loaded or could not reach the display) prints the reason and ends the process with status 1.
// Other messages go on to the handler that was installed before.
class FatalMessagesEndQuietly {
public:
    explicit FatalMessagesEndQuietly(std::string_view programName);
    ~FatalMessagesEndQuietly();
    FatalMessagesEndQuietly(const FatalMessagesEndQuietly&) = delete;
    FatalMessagesEndQuietly& operator=(const FatalMessagesEndQuietly&) = delete;
};

}  // namespace display_guard
