#ifdef _DEBUG
void f() {
#else
void f(int x);
#endif
  g();
}
