#pragma once
#include <string>

// Makes the int form of setProperty answer false for one property name, as
// a tool that cannot store it would (empty: none). Reading a file, which
// sets the texts, is not affected.
namespace standin {
void refuseProperty(const std::string &p_strName);
} // namespace standin
