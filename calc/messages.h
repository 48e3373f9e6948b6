#pragma once
// The texts with which the bench calculator refuses input, shared by the window and pelnaro-calc
// so that a script sees exactly what the window's message box says. UTF-8, standard library only.

#include <string_view>

// A power or voltage that a logarithm (or a square root) cannot take.
inline constexpr std::string_view kInputErrorText = "输入错误,输入不能为0!";
// A spectrum analyser span that is not above zero.
inline constexpr std::string_view kSpanErrorText =
    "频普分析仪跨度能小于等于0吗?你真历害,还是赶快输入数据吧";
