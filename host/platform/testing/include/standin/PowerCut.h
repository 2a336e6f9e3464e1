#pragma once

// Power cuts for file writes. Every write of a file (KLFile::write, and the
// cp and mv that sy_system performs) counts one. With a cut armed at n, the
// n-th write stops half-way (a file write keeps half of its bytes, a move or
// copy does nothing) and fails, and so does every write after it until the
// power is back.
namespace standin {
void cutPowerAtWrite(int p_nWrite);
void restorePower();
bool powerIsOn();
int fileWriteCount();
// Called by the platform before each write: false when the power is off,
// p_bTorn set when this is the write that the cut stops half-way.
bool beginFileWrite(bool &p_bTorn);
} // namespace standin
