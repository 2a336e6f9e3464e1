#pragma once
#include <vector>

// The ISP command function records every call and answers from a script:
// a result per command (0 unless set) and, for commands that write their
// argument, the value written (left alone unless set).
namespace standin {
struct ISPCall {
    int command;
    int value; // the argument's value when the call was made
};
void resetISP();
void setISPResult(int p_nCommand, int p_nResult);
void setISPValue(int p_nCommand, int p_nValue);
std::vector<ISPCall> ispCalls();
} // namespace standin
