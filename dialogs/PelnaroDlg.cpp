/*
 * Carries button clicks, clock ticks and system-menu commands to the form's members and back to
 * the controls. The message map picks the handler; a conversion handler only names a rule from
 * calc/ and two members, and Convert does the reading, guarding, computing and writing. Opposite
 * conversions swap the same two members, so the result of one is the input of the other. The clock
 * tick writes its label directly and stays out of that exchange.
 */
#include "dialogs/PelnaroDlg.h"

#include "calc/conversions.h"

// ---------------------------------------------------------------------------------------------
// CAboutDlg

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------------------------
// CPelnaroDlg

CPelnaroDlg::CPelnaroDlg(CWnd* pParent)
    : CDialog(IDD_PELNARO_DIALOG, pParent),
      m_hIcon(AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr) {}

// One list serves both directions: UpdateData(TRUE) runs it from controls to members,
// UpdateData(FALSE) from members to controls.
void CPelnaroDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EDIT_DB1, m_db1);
    DDX_Text(pDX, IDC_EDIT_DB2, m_db2);
    DDX_Text(pDX, IDC_EDIT_VOLT2, m_volt2);
    DDX_Text(pDX, IDC_EDIT_VOLT3, m_volt3);
    DDX_Text(pDX, IDC_EDIT_MW1, m_mw1);
    DDX_Text(pDX, IDC_EDIT_MW3, m_mw3);
    DDX_Text(pDX, IDC_EDIT_PEAK, m_peak);
    DDX_Text(pDX, IDC_EDIT_SPAN, m_span);
    DDX_Text(pDX, IDC_EDIT_OFFSET, m_offset);
    DDX_Text(pDX, IDC_EDIT_PN, m_phaseNoise);
    DDX_Text(pDX, IDC_TIME, m_strTime);
}

// A message or button handler runs only if it has an entry here; the virtual overrides, such as
// OnInitDialog, need none.
BEGIN_MESSAGE_MAP(CPelnaroDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_CALC_DB1, OnMwToDb)
ON_BN_CLICKED(IDC_CALC_VOLT2, OnDbToVolt)
ON_BN_CLICKED(IDC_CALC_MW1, OnDbToMw)
ON_BN_CLICKED(IDC_CALC_DB2, OnVoltToDb)
ON_BN_CLICKED(IDC_CALC_MW3, OnVoltToMw)
ON_BN_CLICKED(IDC_CALC_VOLT3, OnMwToVolt)
ON_BN_CLICKED(IDC_CLEAR1, OnClear1)
ON_BN_CLICKED(IDC_CLEAR2, OnClear2)
ON_BN_CLICKED(IDC_CLEAR3, OnClear3)
ON_BN_CLICKED(IDC_CLEAR_PN, OnClearPhaseNoise)
ON_BN_CLICKED(IDC_CALC_PN, OnCalcPhaseNoise)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CPelnaroDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTimer(ID_CLOCK_TIMER, kClockPeriodMs);
    return TRUE;
}

// `input` and `output` refer to form members, so the read-all below refreshes `input` before the
// guard sees it. Passed by value, it would still hold the number from before the click.
void CPelnaroDlg::Convert(const calc::Conversion& conversion, const float& input, float& output) {
    UpdateData(TRUE);
    if (conversion.accepts(input)) {
        output = conversion.formula(input);
    } else {
        // On a refusal `output` keeps what was just read, so the write-all does not replace it.
        AfxMessageBox(conversion.refusal);
    }
    UpdateData(FALSE);
}

void CPelnaroDlg::Clear(std::initializer_list<float*> fields) {
    // Reading first keeps what was typed in the fields outside the list; otherwise the write-all
    // would put older member values over it.
    UpdateData(TRUE);
    for (float* field : fields) {
        *field = 0.0f;
    }
    UpdateData(FALSE);
}

void CPelnaroDlg::OnMwToDb() {
    Convert(calc::kMwToDb, m_mw1, m_db1);
}
void CPelnaroDlg::OnDbToMw() {
    Convert(calc::kDbToMw, m_db1, m_mw1);
}
void CPelnaroDlg::OnVoltToDb() {
    Convert(calc::kVoltToDb, m_volt2, m_db2);
}
void CPelnaroDlg::OnDbToVolt() {
    Convert(calc::kDbToVolt, m_db2, m_volt2);
}
void CPelnaroDlg::OnVoltToMw() {
    Convert(calc::kVoltToMw, m_volt3, m_mw3);
}
void CPelnaroDlg::OnMwToVolt() {
    Convert(calc::kMwToVolt, m_mw3, m_volt3);
}
void CPelnaroDlg::OnClear1() {
    Clear({&m_db1, &m_mw1});
}
void CPelnaroDlg::OnClear2() {
    Clear({&m_db2, &m_volt2});
}
void CPelnaroDlg::OnClear3() {
    Clear({&m_volt3, &m_mw3});
}

void CPelnaroDlg::OnCalcPhaseNoise() {
    UpdateData(TRUE);
    // The guard looks at the span while the formula takes three inputs, so this cannot go through
    // Convert.
    if (calc::kPhaseNoise.acceptsSpan(m_span)) {
        m_phaseNoise = calc::kPhaseNoise.formula(m_peak, m_span, m_offset);
    } else {
        AfxMessageBox(calc::kPhaseNoise.refusal);
    }
    UpdateData(FALSE);
}

void CPelnaroDlg::OnClearPhaseNoise() {
    Clear({&m_peak, &m_span, &m_offset, &m_phaseNoise});
}

// The tick shows the time and nothing else: it neither reads nor rewrites the number fields, so a
// half-typed "1." or an empty field is left alone and no message ever comes from it.
void CPelnaroDlg::OnTimer(UINT_PTR nIDEvent) {
    const CTime now = CTime::GetCurrentTime();
    const int second = now.GetSecond();
    const int minute = now.GetMinute();
    const int hour = now.GetHour();
    if (second >= 0 && minute >= 0 && hour >= 0) {  // else keep the last text shown
        // Numbers are not padded: five past nine and three seconds shows as "9:5:3".
        m_strTime.Format("%d:%d:%d", hour, minute, second);
    }
    // The member and the label get the same text, so a later write-all puts back the latest time.
    if (HWND clock = GetDlgItem(IDC_TIME)) {
        AfxSetWindowText(clock, m_strTime.View());
    }
    CDialog::OnTimer(nIDEvent);
}

void CPelnaroDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // Windows uses the low four bits of a system command itself, so they are masked off: 0xF012
    // compares as 0xF010.
    if ((nID & 0xFFF0u) == static_cast<UINT>(IDM_ABOUTBOX)) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & 0xFFF0u) == static_cast<UINT>(IDM_TOOLBOX)) {
        m_toolbox.Open(this);
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CPelnaroDlg::OnDialogShown() {
    if (m_bOpenToolbox) {
        m_toolbox.Open(this);
    }
}

// The toolbox goes with the window.
void CPelnaroDlg::OnDestroy() {
    // Done before the base class handles the destruction, while this window still exists.
    m_toolbox.DestroyWindow();
    CDialog::OnDestroy();
}

// The window has no minimize box, but a window manager can minimize it anyway; then the icon is
// drawn centred in the client area.
void CPelnaroDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        WindowSystem& ws = AfxGetWindowSystem();
        const int cxIcon = ws.GetSystemMetrics(SM_CXICON);
        const int cyIcon = ws.GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        // Adding 1 rounds an odd margin up: width 101 with a 32-pixel icon gives 70 / 2 = 35.
        const int x = (rect.Width() - cxIcon + 1) / 2;
        const int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
}

HCURSOR CPelnaroDlg::OnQueryDragIcon() {
    return m_hIcon;
}
