// Keeps the windowed library non-empty until its first window arrives.
namespace vesk_app_placeholder { int unused = 0; }
