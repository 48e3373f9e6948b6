#pragma once
// Names parameterised test cases after the `name` field of their row, so a failure names its case.

#include <gtest/gtest.h>

#include <string>

struct CaseName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return std::string(row.param.name);
    }
};
