#pragma once
// The RF toolbox: levels in every unit across any impedance, the four measures of a mismatch, the
// sum of powers, spot phase noise by the RBW method, and integrated phase noise and jitter from a
// table, in one modeless window beside the main one.
//
// Live: every change of a field or a list recomputes its group from the texts as they stand, with
// the tools of calc/rf.h, and writes the group's results and its status line; nothing else. The
// texts the user typed are never written, so the focus, the caret and every typed character stay
// as they are. A refusal empties the group's results and shows the tool's reason in the status
// line; no message box ever comes from here. In the mismatch group every field is an input: the
// one typed into fills the other three.
//
//   电平换算        OnLevelChange       IDC_LEVEL_VALUE, IDC_LEVEL_UNIT, IDC_LEVEL_OHMS
//   驻波比          OnVswrChange ...    IDC_MATCH_VSWR, _RL, _GAMMA, _ML
//   功率合成        OnSumChange         IDC_SUM_LIST (one dBm value a line)
//   相位噪声 RBW 法  OnPhaseNoiseChange  IDC_PNR_CARRIER, _NOISE, _RBW, _DETECTOR, _CORRECTION
//   相噪积分 / 抖动  OnJitterChange      IDC_JIT_CARRIER, _TABLE (one "offset, dBc/Hz" a line),
//                                       _FROM, _TO
//
// Enter does nothing here (the lists take it as a new line); Escape, "关闭" and the close box
// close the window.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "framework/afxwin.h"
#include "res/resource.h"

class CRfToolboxDlg : public CDialog {
public:
    CRfToolboxDlg();

    // Opens the window beside `pOwner`, or brings the open one to the front.
    void Open(CWnd* pOwner);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnLevelChange();
    void OnImpedancePicked();
    void OnVswrChange();
    void OnReturnLossChange();
    void OnReflectionChange();
    void OnMismatchLossChange();
    void OnSumChange();
    void OnDetectorChange();
    void OnCorrectionChange();
    void OnPhaseNoiseChange();
    void OnJitterChange();

    DECLARE_MESSAGE_MAP()

private:
    void UpdateLevel(const std::string& ohms);
    void OnMatchChange(int nIDFrom);
    void SetText(int nID, std::string_view text);
    void ShowJitterUnit(std::string_view unit);
    void NameJitterByItsUnit(std::string_view unit);
    void SetValue(int nID, double value);

    std::string m_jitterUnit;  // the unit the jitter result's name ends with
    // What the mismatch group last wrote into each of its four fields as a result; none for the
    // field the user typed into.
    std::array<std::optional<std::string>, 4> m_matchResults;
};
