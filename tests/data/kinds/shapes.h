#define MAXN 10
typedef struct tagP { int x; } P, *PP;
enum EColor { RED, GREEN };
int GlobalFunc(int a);
extern int ExtFunc(void);
int g_count;
class CFoo {
public:
  int Method(int a);
  int Inline() { return 0; }
  int m_val;
};
int CFoo::Out(int);
