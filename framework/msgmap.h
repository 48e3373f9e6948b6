#pragma once
// Message tables: each window class lists the messages it answers, and a message that finds no
// entry in a class's table is looked up in its base class's table, then gets the default handling.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_TIMER()
//       ON_BN_CLICKED(IDC_GO, OnGo)
//   END_MESSAGE_MAP()
//
// Each entry holds a small thunk that casts the target back to the class that declared the table
// and calls the handler with the message's arguments unpacked.

#include "framework/afxdefs.h"

class CCmdTarget;
using AFX_THUNK = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;  // WM_COMMAND only: the notification code
    UINT nID;    // WM_COMMAND only: the control or command number
    AFX_THUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;  // ends with an entry whose pfn is null
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The first entry for the message along the chain of tables, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
    // Runs the handler of a command if this object's tables have one.
    BOOL OnCmdMsg(UINT id, UINT code);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
                                                  \
public:                                           \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                             \
    { 0, 0, 0, nullptr }                                                              \
    }                                                                                 \
    ;                                                                                 \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &messageMap;                                                               \
    }

#define ON_COMMAND(id, memberFxn)                                                         \
    {WM_COMMAND, 0, static_cast<UINT>(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(t)->memberFxn();                                         \
         return 0;                                                                        \
     }},
#define ON_BN_CLICKED(id, memberFxn)                                                               \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(t)->memberFxn();                                                  \
         return 0;                                                                                 \
     }},
// A control's change notifications (windowsystem.h says when each comes).
#define AFX_ON_NOTIFY(code, id, memberFxn)                                                   \
    {WM_COMMAND, code, static_cast<UINT>(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(t)->memberFxn();                                            \
         return 0;                                                                           \
     }},
#define ON_EN_CHANGE(id, memberFxn) AFX_ON_NOTIFY(EN_CHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) AFX_ON_NOTIFY(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) AFX_ON_NOTIFY(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) AFX_ON_NOTIFY(CBN_CLOSEUP, id, memberFxn)
#define ON_WM_DESTROY()                                               \
    {WM_DESTROY, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(t)->OnDestroy();                     \
         return 0;                                                    \
     }},
#define ON_WM_SYSCOMMAND()                                                   \
    {WM_SYSCOMMAND, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { \
         static_cast<ThisClass*>(t)->OnSysCommand(static_cast<UINT>(w), l);  \
         return 0;                                                           \
     }},
#define ON_WM_PAINT()                                               \
    {WM_PAINT, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(t)->OnPaint();                     \
         return 0;                                                  \
     }},
#define ON_WM_QUERYDRAGICON()                                                             \
    {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {               \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(t)->OnQueryDragIcon()); \
     }},
#define ON_WM_TIMER()                                                   \
    {WM_TIMER, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {   \
         static_cast<ThisClass*>(t)->OnTimer(static_cast<UINT_PTR>(w)); \
         return 0;                                                      \
     }},
