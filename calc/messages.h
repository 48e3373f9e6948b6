#pragma once
// The texts with which the bench calculator refuses input, shared by the window and pelnaro-calc
// so that a script sees exactly what the window's message box says. UTF-8, standard library only.

#include <string_view>

// A power or voltage that a logarithm (or a square root) cannot take.
inline constexpr std::string_view kInputErrorText = "输入错误,输入不能为0!";
// A spectrum analyser span that is not above zero.
inline constexpr std::string_view kSpanErrorText =
    "频普分析仪跨度能小于等于0吗?你真历害,还是赶快输入数据吧";

// The RF tools name the field and the rule in each refusal: "阻抗：必须大于0。" (calc/rf.h joins
// them). Field names as the window labels the fields.
namespace calc::rf::text {

inline constexpr std::string_view kValue = "数值";
inline constexpr std::string_view kImpedance = "阻抗";
inline constexpr std::string_view kVswr = "驻波比";
inline constexpr std::string_view kReturnLoss = "回波损耗";
inline constexpr std::string_view kReflection = "反射系数";
inline constexpr std::string_view kMismatchLoss = "失配损耗";
inline constexpr std::string_view kPower = "功率";
inline constexpr std::string_view kCarrierLevel = "载波电平";
inline constexpr std::string_view kNoiseLevel = "噪声电平";
inline constexpr std::string_view kRbw = "RBW";
inline constexpr std::string_view kCorrection = "检波修正";
inline constexpr std::string_view kCarrierFrequency = "载波频率";
inline constexpr std::string_view kOffset = "偏移频率";
inline constexpr std::string_view kPhaseNoise = "相位噪声";
inline constexpr std::string_view kNoiseTable = "相位噪声表";
inline constexpr std::string_view kRangeFrom = "积分起点";
inline constexpr std::string_view kRangeTo = "积分终点";
// The choices that pelnaro-calc takes as words where the window has lists.
inline constexpr std::string_view kUnit = "单位";
inline constexpr std::string_view kKind = "类型";

// The rules. Every field's text is read as a number first; one beyond the double range (1e400)
// is not a value any formula here can take.
inline constexpr std::string_view kNotANumber = "请键入一个数。";
inline constexpr std::string_view kBeyondRange = "超出了可计算的范围。";
inline constexpr std::string_view kPowerNotPositive = "功率必须大于0。";
inline constexpr std::string_view kVoltageNotPositive = "电压必须大于0。";
inline constexpr std::string_view kNotPositive = "必须大于0。";
inline constexpr std::string_view kBelowOne = "不能小于1。";
inline constexpr std::string_view kNotBelowOne = "必须不小于0且小于1。";
inline constexpr std::string_view kNegative = "不能小于0。";
inline constexpr std::string_view kNoPower = "至少需要一个功率。";
inline constexpr std::string_view kNotIncreasing = "必须高于上一个偏移频率。";
inline constexpr std::string_view kTooFewPoints = "至少需要两个点。";
inline constexpr std::string_view kBelowTable = "不能低于第一个偏移频率。";
inline constexpr std::string_view kAboveTable = "不能高于最后一个偏移频率。";
inline constexpr std::string_view kNotAboveFrom = "必须高于积分起点。";
inline constexpr std::string_view kNotAboveFirst = "必须高于第一个偏移频率。";
inline constexpr std::string_view kNotBelowLast = "必须低于最后一个偏移频率。";
// Kept for a result that no formula here should give; a refusal rather than a not-a-number text.
inline constexpr std::string_view kResultBeyondRange = "结果超出了可计算的范围。";
inline constexpr std::string_view kUnknownUnit =
    "没有这个单位，可用的单位：W mW uW nW dBm dBW dBuV dBmV dBV Vrms Vpk Vpp。";
inline constexpr std::string_view kUnknownKind = "没有这个类型，可用的类型：vswr rl gamma ml。";

}  // namespace calc::rf::text
