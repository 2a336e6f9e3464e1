#pragma once
#include <string>
#include <vector>

// The commands given to sy_system, in order. sy_system performs rm, cp and
// mv itself on mapped paths and writes "echo TEXT >PATH"; it records the
// register writes "himm ADDRESS VALUE" as done; it runs no shell and fails
// any other command.
namespace standin {
std::vector<std::string> systemCommands();
void clearSystemCommands();
} // namespace standin
