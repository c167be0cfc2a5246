// 表示モジュール
#ifndef SAMPLE_H
#define SAMPLE_H
/* 機能*/ int count; // 件数
typedef struct tagPOINT { /* 座標 */
  int x, y;
} POINT;
#define LABEL "表"  // ラベル
#define SQUARE(a) \
  ((a) * (a))
a = b /
*p; */
#endif
int last;