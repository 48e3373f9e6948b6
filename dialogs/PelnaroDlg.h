#pragma once
// Pelnaro's main window: an RF bench calculator in one dialog.
//
// The window's whole state is its form record: ten single-precision number fields and the clock
// text, each bound to one control of template IDD_PELNARO_DIALOG by DoDataExchange, in the order
// the members are declared. Every command has the same three beats: read-all (UpdateData(TRUE),
// going on even when a field could not be read), compute with what the members then hold, and
// write-all (UpdateData(FALSE)), which leaves untouched every field whose text does not change.
//
//   group 1   dB <-> mW              OnMwToDb, OnDbToMw, OnClear1
//   group 2   dB <-> V (50 ohm)      OnVoltToDb, OnDbToVolt, OnClear2
//   group 3   V  <-> mW (50 ohm)     OnVoltToMw, OnMwToVolt, OnClear3
//   VCO phase noise                  OnCalcPhaseNoise, OnClearPhaseNoise
//
// A periodic timer writes the local time into the clock label once a second; it touches nothing
// else, so it never disturbs typing. The exit button reads all and ends the window only when every
// field could be read; Escape and the close box end it at once. The formulas live in calc/.

#include "calc/conversions.h"
#include "dialogs/RfToolboxDlg.h"
#include "framework/afxwin.h"
#include "res/resource.h"

class CPelnaroDlg : public CDialog {
public:
    explicit CPelnaroDlg(CWnd* pParent = nullptr);

    static constexpr UINT_PTR ID_CLOCK_TIMER = 101;
    static constexpr UINT kClockPeriodMs = 1000;

    // The form record, in exchange order.
    float m_db1 = 0.0f;
    float m_db2 = 0.0f;
    float m_volt2 = 0.0f;
    float m_volt3 = 0.0f;
    float m_mw1 = 0.0f;
    float m_mw3 = 0.0f;
    float m_peak = 0.0f;
    float m_span = 0.0f;
    float m_offset = 0.0f;
    float m_phaseNoise = 0.0f;
    CString m_strTime;

    HICON m_hIcon;
    // The RF toolbox beside the window, opened from its menu; and at once when asked at start-up.
    CRfToolboxDlg m_toolbox;
    BOOL m_bOpenToolbox = FALSE;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The commands, one per button.
    void OnMwToDb();
    void OnDbToMw();
    void OnVoltToDb();
    void OnDbToVolt();
    void OnVoltToMw();
    void OnMwToVolt();
    void OnClear1();
    void OnClear2();
    void OnClear3();
    void OnCalcPhaseNoise();
    void OnClearPhaseNoise();

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDialogShown() override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void Convert(const calc::Conversion& conversion, const float& input, float& output);
    void Clear(std::initializer_list<float*> fields);
};

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
