#define MAX_ITEMS 100
class CFoo : public CBar
{
public:
int m_count;
void Set(int n) { m_n = n; }
virtual void Draw(CDC* pDC) const;
};
struct POINT { int x; int y; };
typedef unsigned char BYTE_ARRAY[16];
enum EColor { RED, GREEN = 2, BLUE };
extern int Func(int a);
int g_a, g_b[4];
int h1; int h2;
