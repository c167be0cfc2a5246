// C++ declarations: namespaces, using, templates, nested namespaces, and
// the names inside them.
#ifndef CPP_NAMESPACES_H
#define CPP_NAMESPACES_H

namespace geo {

struct Vec2 { float x, y; };

class Polygon {
public:
	// explicit keeps a plain int from turning into a Polygon in a call or an assignment.
	explicit Polygon(int n);
	int Count() const;
	float Area() const { return m_area; }
private:
	float m_area;
};

enum Axis { AXIS_X, AXIS_Y };

typedef Polygon* PolygonPtr;

int Distance(const Vec2& a, const Vec2& b);

namespace detail
{
int g_nDetail;
// T is deduced from all three arguments, so they must share one type: Clamp(1, 0, 2.5) does not
// compile.
template <typename T> T Clamp(T v, T lo, T hi);
}

inline float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }

}  // namespace geo

namespace alias = geo::detail;
using namespace std;
using geo::Vec2;
namespace util { using std::min; int g_nSameLine; }

template <class K, class V>
class CMap
{
public:
	V* Lookup(const K& k);
	int m_nCount;
};

// Only declared, so Fixed<N> stays an incomplete type until a definition or a specialization is
// given.
template <int N> struct Fixed;

std::map<std::string, int> g_table;
std::vector<std::pair<int, int> > g_pairs;
unsigned int g_nFlags : 4;
int (*g_pfnHook)(int);
int g_nLast;

#endif
