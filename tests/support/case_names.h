#pragma once
// Test names of the tables that pair a case with an answer to a question or
// with a flag: the case's own `name` followed by the answer or the flag's word.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/msg_box.h"

namespace testsupport {

inline const char* AnswerName(platform::MsgAnswer answer) {
    switch (answer) {
    case platform::MsgAnswer::Yes: return "Yes";
    case platform::MsgAnswer::No: return "No";
    case platform::MsgAnswer::Cancel: return "Cancel";
    default: return "Ok";
    }
}

template <class Case>
std::string NameWithAnswer(const ::testing::TestParamInfo<std::tuple<Case, platform::MsgAnswer>>& param) {
    return std::string(std::get<0>(param.param).name) + AnswerName(std::get<1>(param.param));
}

// `on` and `off` name the flag's two values.
template <class Case>
auto NameWithFlag(const char* on, const char* off) {
    return [on, off](const ::testing::TestParamInfo<std::tuple<Case, bool>>& param) {
        return std::string(std::get<0>(param.param).name) + (std::get<1>(param.param) ? on : off);
    };
}

}  // namespace testsupport
