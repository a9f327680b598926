// Keeps the library non-empty until the first calculation unit arrives.
namespace vesk_engine_placeholder { int unused = 0; }
