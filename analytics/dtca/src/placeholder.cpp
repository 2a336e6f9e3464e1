// Placeholder until this library is built; it exports nothing.
namespace {}
