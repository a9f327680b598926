// Keeps the library non-empty until the first window class arrives.
namespace vesk_forms_placeholder { int unused = 0; }
