// Placeholder until the stand-in is built.
namespace {}
