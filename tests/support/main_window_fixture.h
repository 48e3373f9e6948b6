#pragma once
// The main window opened on the in-memory window system, with the test playing the user inside
// its modal loop.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/PelnaroDlg.h"
#include "res/pelnaro_res.h"
#include "tests/support/fake_window_system.h"

class TestApp : public CWinApp {
public:
    TestApp() { m_pszAppName = "Pelnaro"; }
};

class MemoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.onBox = [this](const MessageBoxRecord& box) {
            if (!boxesExpected) {
                ADD_FAILURE() << "a message box nobody expected: " << box.text;
            }
        };
        AfxSetResourceTable(&PelnaroResources());
        dlg = std::make_unique<CPelnaroDlg>();
        app.m_pMainWnd = dlg.get();
    }

    // Opens the window, plays `user` inside its modal loop and, unless the user ended the window,
    // closes it with Escape. Returns the window's end code.
    INT_PTR Run(const std::function<void()>& user) {
        ws.modalScript.push_back([this, user] {
            user();
            if (dlg->m_hWnd != nullptr && ws.modalScript.empty() &&
                FakeWindowSystem::Of(dlg->m_hWnd)->modalRunning) {
                dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }
        });
        const INT_PTR result = dlg->DoModal();
        EXPECT_FALSE(ws.modalLoopStalled);
        return result;
    }

    HWND Wnd() const { return dlg->m_hWnd; }
    void Type(int id, std::string_view text) { ws.Type(Wnd(), id, text); }
    const std::string& Text(int id) { return ws.Text(Wnd(), id); }
    void Click(int id) { ws.Click(Wnd(), id); }
    FakeWindow* Control(int id) { return ws.Control(Wnd(), id); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : ws.boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    FakeWindowSystem ws;
    // A test that shows a box on purpose says so; any other box fails it.
    bool boxesExpected = false;
    TestApp app;
    std::unique_ptr<CPelnaroDlg> dlg;
};
