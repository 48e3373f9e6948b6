#include "dialogs/RfToolboxDlg.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/rf.h"
#include "numtext/numtext.h"

namespace rf = calc::rf;

namespace {

// The impedances offered beside a typed one, as the list shows them.
constexpr std::array<std::string_view, 2> kImpedances = {rf::kDefaultImpedance, "75"};

// The detector list's entries, in its order; the last leaves the correction as typed.
enum Detector { kLogAverage, kRms, kTyped };
constexpr std::array<std::string_view, 2> kCorrections = {rf::kDefaultCorrection,
                                                          rf::kRmsCorrection};

// A multi-line field's lines, each without its line end, blank ones included so that a row's
// number is its line's.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    std::size_t number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!visit(line, number)) {
            return;
        }
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(end + 1);
        ++number;
    }
}

// A group's status line: the refusal of its outcome, or nothing for a group with results or with
// nothing typed.
template <std::size_t N>
rf::Message StatusOf(const std::optional<rf::Outcome<N>>& outcome) {
    return outcome && !outcome->accepted() ? rf::Explain(*outcome->refusal) : rf::Message{};
}

// A one-line field is read from its first bytes only (the reading rule's limit), so a long paste
// costs nothing here.
std::string FieldText(const CWnd& dialog, int nID) {
    const HWND control = dialog.GetDlgItem(nID);
    return control != nullptr ? AfxGetWindowSystem().GetWindowText(control, numtext::kReadLimit)
                              : std::string();
}

}  // namespace

BEGIN_MESSAGE_MAP(CRfToolboxDlg, CDialog)
ON_EN_CHANGE(IDC_LEVEL_VALUE, OnLevelChange)
ON_CBN_SELCHANGE(IDC_LEVEL_UNIT, OnLevelChange)
ON_CBN_SELCHANGE(IDC_LEVEL_OHMS, OnImpedancePicked)
ON_CBN_EDITCHANGE(IDC_LEVEL_OHMS, OnLevelChange)
// Dropping the list may have put an item into the field unannounced.
ON_CBN_CLOSEUP(IDC_LEVEL_OHMS, OnLevelChange)
ON_EN_CHANGE(IDC_MATCH_VSWR, OnVswrChange)
ON_EN_CHANGE(IDC_MATCH_RL, OnReturnLossChange)
ON_EN_CHANGE(IDC_MATCH_GAMMA, OnReflectionChange)
ON_EN_CHANGE(IDC_MATCH_ML, OnMismatchLossChange)
ON_EN_CHANGE(IDC_SUM_LIST, OnSumChange)
ON_EN_CHANGE(IDC_PNR_CARRIER, OnPhaseNoiseChange)
ON_EN_CHANGE(IDC_PNR_NOISE, OnPhaseNoiseChange)
ON_EN_CHANGE(IDC_PNR_RBW, OnPhaseNoiseChange)
ON_CBN_SELCHANGE(IDC_PNR_DETECTOR, OnDetectorChange)
ON_EN_CHANGE(IDC_PNR_CORRECTION, OnCorrectionChange)
ON_EN_CHANGE(IDC_JIT_CARRIER, OnJitterChange)
ON_EN_CHANGE(IDC_JIT_TABLE, OnJitterChange)
ON_EN_CHANGE(IDC_JIT_FROM, OnJitterChange)
ON_EN_CHANGE(IDC_JIT_TO, OnJitterChange)
END_MESSAGE_MAP()

CRfToolboxDlg::CRfToolboxDlg() : CDialog(IDD_RFTOOLBOX) {}

void CRfToolboxDlg::Open(CWnd* pOwner) {
    if (m_hWnd != nullptr) {
        AfxGetWindowSystem().ShowWindow(m_hWnd, true);  // to the front, activated
        return;
    }
    Create(IDD_RFTOOLBOX, pOwner);
}

BOOL CRfToolboxDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const HWND unit = GetDlgItem(IDC_LEVEL_UNIT);
    for (std::size_t i = 0; i < rf::kUnitCount; ++i) {
        AfxComboAddString(unit, AfxLoadString(static_cast<UINT>(IDS_UNIT_W + static_cast<int>(i))));
    }
    AfxComboSetCurSel(unit, static_cast<int>(rf::Unit::kdBm));
    const HWND ohms = GetDlgItem(IDC_LEVEL_OHMS);
    for (std::string_view z : kImpedances) {
        AfxComboAddString(ohms, z);
    }
    AfxComboSetCurSel(ohms, 0);
    const HWND detector = GetDlgItem(IDC_PNR_DETECTOR);
    for (int id : {IDS_DETECTOR_LOGAVG, IDS_DETECTOR_RMS, IDS_DETECTOR_TYPED}) {
        AfxComboAddString(detector, AfxLoadString(static_cast<UINT>(id)));
    }
    AfxComboSetCurSel(detector, kLogAverage);
    SetText(IDC_PNR_CORRECTION, kCorrections[kLogAverage]);
    // A refusal or a limit is told in its group's status line, wherever the focus is.
    for (int status :
         {IDC_LEVEL_STATUS, IDC_MATCH_STATUS, IDC_SUM_STATUS, IDC_PNR_STATUS, IDC_JIT_STATUS}) {
        AfxGetWindowSystem().MarkLiveRegion(GetDlgItem(status));
    }
    // A new window has its template's name; its empty result stands beside ps, as every one does.
    m_jitterUnit.clear();
    ShowJitterUnit(AfxLoadString(IDS_UNIT_PS));
    return TRUE;
}

void CRfToolboxDlg::ShowJitterUnit(std::string_view unit) {
    SetText(IDC_JIT_UNIT, unit);
    NameJitterByItsUnit(unit);
}

// The jitter is shown in fs, ps or ns, as its size asks: a screen reader hears the unit with it,
// as it hears every other result's fixed unit in its name.
void CRfToolboxDlg::NameJitterByItsUnit(std::string_view unit) {
    const DIALOGTEMPLATE* tmpl = AfxFindDialogTemplate(IDD_RFTOOLBOX);
    const HWND jitter = GetDlgItem(IDC_JIT_JITTER);
    // Renamed only when the unit changes: a reader may announce each new name.
    if (tmpl == nullptr || jitter == nullptr || unit == m_jitterUnit) {
        return;
    }
    m_jitterUnit = unit;
    for (const DIALOGITEMTEMPLATE& item : tmpl->items) {
        if (item.id == IDC_JIT_JITTER) {
            std::string name(AccessibleName(item));
            name.append(" ").append(unit);
            AfxGetWindowSystem().SetAccessibleName(jitter, name);
        }
    }
}

// Enter belongs to the fields (a new line in a list); the window stays.
void CRfToolboxDlg::OnOK() {}

void CRfToolboxDlg::OnCancel() {
    DestroyWindow();
}

void CRfToolboxDlg::SetText(int nID, std::string_view text) {
    if (const HWND control = GetDlgItem(nID)) {
        AfxSetWindowText(control, text);
    }
}

void CRfToolboxDlg::SetValue(int nID, double value) {
    SetText(nID, numtext::FormatDouble(value).view());
}

// --- 电平换算 ----------------------------------------------------------------------------------

void CRfToolboxDlg::OnLevelChange() {
    UpdateLevel(FieldText(*this, IDC_LEVEL_OHMS));
}

// The platform may tell of a pick from the impedance list before its edit shows the item: the
// item tells the impedance.
void CRfToolboxDlg::OnImpedancePicked() {
    const int item = AfxComboGetCurSel(GetDlgItem(IDC_LEVEL_OHMS));
    if (item >= 0 && static_cast<std::size_t>(item) < kImpedances.size()) {
        UpdateLevel(std::string(kImpedances[static_cast<std::size_t>(item)]));
    } else {
        OnLevelChange();
    }
}

void CRfToolboxDlg::UpdateLevel(const std::string& ohms) {
    const std::string value = FieldText(*this, IDC_LEVEL_VALUE);
    const int unit = AfxComboGetCurSel(GetDlgItem(IDC_LEVEL_UNIT));
    std::optional<rf::Outcome<rf::kUnitCount>> outcome;
    if (!rf::IsBlank(value) && unit >= 0 && static_cast<std::size_t>(unit) < rf::kUnitCount) {
        outcome = rf::Level(value, static_cast<rf::Unit>(unit), ohms);
    }
    for (std::size_t i = 0; i < rf::kUnitCount; ++i) {
        const int id = IDC_LEVEL_RESULT + static_cast<int>(i);
        if (outcome && outcome->accepted()) {
            SetValue(id, outcome->values[i]);
        } else {
            SetText(id, "");
        }
    }
    SetText(IDC_LEVEL_STATUS, StatusOf(outcome).view());
}

// --- 驻波比 / 回波损耗 ---------------------------------------------------------------------------

namespace {

constexpr std::array<int, rf::kMismatchCount> kMatchFields = {IDC_MATCH_VSWR, IDC_MATCH_RL,
                                                              IDC_MATCH_GAMMA, IDC_MATCH_ML};

}  // namespace

void CRfToolboxDlg::OnVswrChange() {
    OnMatchChange(IDC_MATCH_VSWR);
}
void CRfToolboxDlg::OnReturnLossChange() {
    OnMatchChange(IDC_MATCH_RL);
}
void CRfToolboxDlg::OnReflectionChange() {
    OnMatchChange(IDC_MATCH_GAMMA);
}
void CRfToolboxDlg::OnMismatchLossChange() {
    OnMatchChange(IDC_MATCH_ML);
}

// The field typed into is the input; the other three are its results.
void CRfToolboxDlg::OnMatchChange(int nIDFrom) {
    std::size_t from = 0;
    while (kMatchFields[from] != nIDFrom) {
        ++from;
    }
    const std::string value = FieldText(*this, nIDFrom);
    // A result is no input until the user changes it. Some edit controls (Wine's) tell of a
    // change when Ctrl+A only selects their text: the rounded result would become the input and
    // rewrite the value the user typed.
    if (m_matchResults[from] == value) {
        return;
    }
    m_matchResults[from].reset();
    std::optional<rf::Outcome<rf::kMismatchCount>> outcome;
    if (!rf::IsBlank(value)) {
        outcome = rf::MatchOf(static_cast<rf::Mismatch>(from), value);
    }
    for (std::size_t i = 0; i < rf::kMismatchCount; ++i) {
        if (i == from) {
            continue;
        }
        const std::string shown =
            outcome && outcome->accepted()
                ? std::string(numtext::FormatDouble(outcome->values[i]).view())
                : std::string();
        SetText(kMatchFields[i], shown);
        m_matchResults[i] = shown;
    }
    SetText(IDC_MATCH_STATUS, StatusOf(outcome).view());
}

// --- 功率合成 ----------------------------------------------------------------------------------

void CRfToolboxDlg::OnSumChange() {
    const std::string list = AfxGetWindowText(GetDlgItem(IDC_SUM_LIST));
    rf::PowerSum sum;
    std::optional<rf::Refusal> refusal;
    ForEachLine(list, [&](std::string_view line, std::size_t number) {
        if (rf::IsBlank(line)) {
            return true;
        }
        double dbm = 0;
        refusal = rf::ReadInput(rf::kSum.power, rf::SumTool::kPowersField, number, line, dbm);
        if (refusal) {
            return false;
        }
        sum.Add(dbm);
        return true;
    });
    std::optional<rf::Outcome<1>> outcome;
    if (refusal) {
        outcome = rf::Outcome<1>{{}, refusal};
    } else if (sum.count() > 0) {
        outcome = rf::Total(sum);
    }
    if (outcome && outcome->accepted()) {
        const double dbm = outcome->values[0];
        SetValue(IDC_SUM_DBM, dbm);
        SetValue(IDC_SUM_MW,
                 rf::Levels(dbm, rf::Unit::kdBm, 50.0)[static_cast<std::size_t>(rf::Unit::kmW)]);
    } else {
        SetText(IDC_SUM_DBM, "");
        SetText(IDC_SUM_MW, "");
    }
    SetText(IDC_SUM_STATUS, StatusOf(outcome).view());
}

// --- 相位噪声（RBW 法） -------------------------------------------------------------------------

// A detector chosen from the list puts its correction into the field; the typed entry leaves
// the field as it is.
void CRfToolboxDlg::OnDetectorChange() {
    const int detector = AfxComboGetCurSel(GetDlgItem(IDC_PNR_DETECTOR));
    if (detector >= 0 && static_cast<std::size_t>(detector) < kCorrections.size()) {
        SetText(IDC_PNR_CORRECTION, kCorrections[static_cast<std::size_t>(detector)]);
    }
    OnPhaseNoiseChange();
}

// A correction typed by hand is no longer the chosen detector's.
void CRfToolboxDlg::OnCorrectionChange() {
    const HWND detector = GetDlgItem(IDC_PNR_DETECTOR);
    const int chosen = AfxComboGetCurSel(detector);
    const std::string typed = FieldText(*this, IDC_PNR_CORRECTION);
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < kCorrections.size() &&
        typed != kCorrections[static_cast<std::size_t>(chosen)]) {
        AfxComboSetCurSel(detector, kTyped);
    }
    OnPhaseNoiseChange();
}

void CRfToolboxDlg::OnPhaseNoiseChange() {
    const std::string carrier = FieldText(*this, IDC_PNR_CARRIER);
    const std::string noise = FieldText(*this, IDC_PNR_NOISE);
    const std::string rbw = FieldText(*this, IDC_PNR_RBW);
    const std::string correction = FieldText(*this, IDC_PNR_CORRECTION);
    std::optional<rf::Outcome<1>> outcome;
    if (!rf::IsBlank(carrier) || !rf::IsBlank(noise) || !rf::IsBlank(rbw)) {
        outcome = rf::PhaseNoiseRbwOf(carrier, noise, rbw, correction);
    }
    if (outcome && outcome->accepted()) {
        SetValue(IDC_PNR_RESULT, outcome->values[0]);
    } else {
        SetText(IDC_PNR_RESULT, "");
    }
    SetText(IDC_PNR_STATUS, StatusOf(outcome).view());
}

// --- 相噪积分 / 抖动 ---------------------------------------------------------------------------

namespace {

// Reads the group's fields in the order the tool does (carrier, table, range) and integrates.
rf::Outcome<rf::kJitterCount> Integrate(std::string_view carrier, std::string_view table,
                                        std::string_view from, std::string_view to) {
    using Result = rf::Outcome<rf::kJitterCount>;
    double fc = 0;
    if (auto r =
            rf::ReadInput(rf::kJitter.carrier, rf::JitterTool::kCarrierField, 0, carrier, fc)) {
        return Result{{}, r};
    }
    std::vector<rf::Point> points;
    std::optional<rf::Refusal> refusal;
    ForEachLine(table, [&](std::string_view line, std::size_t number) {
        if (rf::IsBlank(line)) {
            return true;
        }
        rf::Point point{};
        refusal = rf::ReadPoint(rf::SplitRow(line), number, point);
        if (refusal) {
            return false;
        }
        points.push_back(point);
        return true;
    });
    if (refusal) {
        return Result{{}, refusal};
    }
    std::optional<double> lo;
    std::optional<double> hi;
    const auto given = [](std::string_view text) {
        return rf::IsBlank(text) ? std::nullopt : std::optional<std::string_view>(text);
    };
    if (auto r = rf::ReadRange(given(from), given(to), lo, hi)) {
        return Result{{}, r};
    }
    return rf::kJitter.formula(fc, points, lo, hi);
}

}  // namespace

void CRfToolboxDlg::OnJitterChange() {
    const std::string carrier = FieldText(*this, IDC_JIT_CARRIER);
    const std::string table = AfxGetWindowText(GetDlgItem(IDC_JIT_TABLE));
    std::optional<rf::Outcome<rf::kJitterCount>> outcome;
    if (!rf::IsBlank(carrier) || !rf::IsBlank(table)) {
        outcome =
            Integrate(carrier, table, FieldText(*this, IDC_JIT_FROM), FieldText(*this, IDC_JIT_TO));
    }
    if (outcome && outcome->accepted()) {
        SetValue(IDC_JIT_DBC, outcome->values[static_cast<std::size_t>(rf::Jitter::kDbc)]);
        SetValue(IDC_JIT_DEG, outcome->values[static_cast<std::size_t>(rf::Jitter::kDegrees)]);
        // In the unit its size asks for: femtoseconds below a picosecond, picoseconds below a
        // nanosecond, else nanoseconds; by the size shown, to six digits, so that 999.9996 fs
        // is 1 ps and not 1000 fs.
        constexpr double kShownBelowOne = 0.9999995;
        const double seconds = outcome->values[static_cast<std::size_t>(rf::Jitter::kSeconds)];
        int unit = IDS_UNIT_NS;
        double scale = 1e9;
        if (seconds < 1e-12 * kShownBelowOne) {
            unit = IDS_UNIT_FS;
            scale = 1e15;
        } else if (seconds < 1e-9 * kShownBelowOne) {
            unit = IDS_UNIT_PS;
            scale = 1e12;
        }
        SetValue(IDC_JIT_JITTER, seconds * scale);
        ShowJitterUnit(AfxLoadString(static_cast<UINT>(unit)));
    } else {
        SetText(IDC_JIT_DBC, "");
        SetText(IDC_JIT_DEG, "");
        SetText(IDC_JIT_JITTER, "");
        // Empty, it stands beside the unit a new window shows, not the last result's.
        ShowJitterUnit(AfxLoadString(IDS_UNIT_PS));
    }
    SetText(IDC_JIT_STATUS, StatusOf(outcome).view());
}
