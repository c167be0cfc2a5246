// Macros.h : 共通マクロ（表示・機能）
#ifndef UTIL_MACROS_H
#define UTIL_MACROS_H

#define ARRAY_COUNT(a)   (sizeof(a) / sizeof((a)[0]))
#define SAFE_DELETE(p)   do { delete (p); (p) = NULL; } \
                         while (0)
#define MAX_NAME_LEN     64     /* 名前の最大長 */

template <class T> class CSimpleList
{
public:
	int GetCount() const;
	T* m_pHead;
};

#endif // UTIL_MACROS_H
