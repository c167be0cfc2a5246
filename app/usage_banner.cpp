#include "app/usage_banner.h"

#include <cstddef>

#include "rukc_version.h"

namespace {

constexpr std::size_t kBannerWidth = 73;

// Line 2 names the version of the build, padded with blanks to the width;
// the date stays the banner's own.
constexpr char kVersionHead[] = " *  RukC Ver " RUKC_VERSION;
constexpr char kVersionTail[] = "2007.07.20  *";
static_assert((sizeof kVersionHead - 1) + 1 + (sizeof kVersionTail - 1) <= kBannerWidth,
              "the version leaves no blank before the date");

struct BannerLine {
  char bytes[kBannerWidth + 1];
};

constexpr BannerLine MakeVersionLine() {
  BannerLine line{};
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < sizeof kVersionHead; ++i) line.bytes[at++] = kVersionHead[i];
  while (at + sizeof kVersionTail - 1 < kBannerWidth) line.bytes[at++] = ' ';
  for (std::size_t i = 0; i + 1 < sizeof kVersionTail; ++i) line.bytes[at++] = kVersionTail[i];
  return line;
}

constexpr BannerLine kVersionLine = MakeVersionLine();

// The banner in code page 932, each line 73 bytes. The bytes were made once
// from the texts in the comments with iconv -f UTF-8 -t CP932.
constexpr const char* kBannerLines[31] = {
    " ************************************************************************",
    kVersionLine.bytes,
    " *----------------------------------------------------------------------*",
    //  *  VisualStudio C++ で作成のプロジェクト内ソースを解析し、ユーザーキー *
    " *  VisualStudio C++ \x82\xc5\x8d\xec\x90\xac\x82\xcc\x83v\x83\x8d\x83W\x83""F\x83N\x83g\x93\xe0\x83\x5c\x81[\x83X\x82\xf0\x89\xf0\x90\xcd\x82\xb5\x81""A\x83\x86\x81[\x83U\x81[\x83L\x81[ *",
    //  *  ワードファイル(USERTYPE.DAT)を作成するためのものです。              *
    " *  \x83\x8f\x81[\x83h\x83t\x83@\x83""C\x83\x8b(USERTYPE.DAT)\x82\xf0\x8d\xec\x90\xac\x82\xb7\x82\xe9\x82\xbd\x82\xdf\x82\xcc\x82\xe0\x82\xcc\x82\xc5\x82\xb7\x81""B              *",
    //  *  これを作成後、ユーザー定義キーワード設定にて色をつけることで関数名、*
    " *  \x82\xb1\x82\xea\x82\xf0\x8d\xec\x90\xac\x8c\xe3\x81""A\x83\x86\x81[\x83U\x81[\x92\xe8\x8b`\x83L\x81[\x83\x8f\x81[\x83h\x90\xdd\x92\xe8\x82\xc9\x82\xc4\x90""F\x82\xf0\x82\xc2\x82\xaf\x82\xe9\x82\xb1\x82\xc6\x82\xc5\x8a\xd6\x90\x94\x96\xbc\x81""A*",
    //  *  マクロ等に色をつけて表示することが可能になります。                  *
    " *  \x83}\x83N\x83\x8d\x93\x99\x82\xc9\x90""F\x82\xf0\x82\xc2\x82\xaf\x82\xc4\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x82\xb1\x82\xc6\x82\xaa\x89\xc2\x94\x5c\x82\xc9\x82\xc8\x82\xe8\x82\xdc\x82\xb7\x81""B                  *",
    " *                                                                      *",
    //  *  解析内容                                                            *
    " *  \x89\xf0\x90\xcd\x93\xe0\x97""e                                                            *",
    //  *  VC++ マクロ(define,typedef)、関数名、メソッド名                     *
    " *  VC++ \x83}\x83N\x83\x8d(define,typedef)\x81""A\x8a\xd6\x90\x94\x96\xbc\x81""A\x83\x81\x83\x5c\x83""b\x83h\x96\xbc                     *",
    " *                                                                      *",
    //  *  ｶﾚﾝﾄﾌﾟﾛｼﾞｪｸﾄより対象ﾌｧｲﾙを抽出し定義ファイルを作成します。          *
    " *  \xb6\xda\xdd\xc4\xcc\xdf\xdb\xbc\xde\xaa\xb8\xc4\x82\xe6\x82\xe8\x91\xce\x8f\xdb\xcc\xa7\xb2\xd9\x82\xf0\x92\x8a\x8fo\x82\xb5\x92\xe8\x8b`\x83t\x83@\x83""C\x83\x8b\x82\xf0\x8d\xec\x90\xac\x82\xb5\x82\xdc\x82\xb7\x81""B          *",
    " *                                                                      *",
    //  *  使用方法                                                            *
    " *  \x8eg\x97p\x95\xfb\x96@                                                            *",
    //  *  プロジェクト＞プロジェクトのプロパティ＞構成プロパティ＞ビルドイベ  *
    " *  \x83v\x83\x8d\x83W\x83""F\x83N\x83g\x81\x84\x83v\x83\x8d\x83W\x83""F\x83N\x83g\x82\xcc\x83v\x83\x8d\x83p\x83""e\x83""B\x81\x84\x8d\x5c\x90\xac\x83v\x83\x8d\x83p\x83""e\x83""B\x81\x84\x83r\x83\x8b\x83h\x83""C\x83x  *",
    //  *  ント＞ビルド後のイベントのコマンドラインに以下のように記述します。　*
    " *  \x83\x93\x83g\x81\x84\x83r\x83\x8b\x83h\x8c\xe3\x82\xcc\x83""C\x83x\x83\x93\x83g\x82\xcc\x83R\x83}\x83\x93\x83h\x83\x89\x83""C\x83\x93\x82\xc9\x88\xc8\x89\xba\x82\xcc\x82\xe6\x82\xa4\x82\xc9\x8bL\x8fq\x82\xb5\x82\xdc\x82\xb7\x81""B\x81@*",
    " *                                                                      *",
    " *  Ruk <file3> <file2> <file1> -d -f -m                                *",
    //  *      file3 -- 対象ディレクトリ（サブディレクトリも含まれる）         *
    " *      file3 -- \x91\xce\x8f\xdb\x83""f\x83""B\x83\x8c\x83N\x83g\x83\x8a\x81i\x83T\x83u\x83""f\x83""B\x83\x8c\x83N\x83g\x83\x8a\x82\xe0\x8a\xdc\x82\xdc\x82\xea\x82\xe9\x81j         *",
    //  *      file2 -- 生成される定義ファイル                                 *
    " *      file2 -- \x90\xb6\x90\xac\x82\xb3\x82\xea\x82\xe9\x92\xe8\x8b`\x83t\x83@\x83""C\x83\x8b                                 *",
    //  *      file1 -- default cat file（基本ユーザーデータ）                 *
    " *      file1 -- default cat file\x81i\x8a\xee\x96{\x83\x86\x81[\x83U\x81[\x83""f\x81[\x83^\x81j                 *",
    //  *               このファイルは、生成された定義ファイルに追加される     *
    " *               \x82\xb1\x82\xcc\x83t\x83@\x83""C\x83\x8b\x82\xcd\x81""A\x90\xb6\x90\xac\x82\xb3\x82\xea\x82\xbd\x92\xe8\x8b`\x83t\x83@\x83""C\x83\x8b\x82\xc9\x92\xc7\x89\xc1\x82\xb3\x82\xea\x82\xe9     *",
    //  *               省略可能、無い場合は追加されない                       *
    " *               \x8f\xc8\x97\xaa\x89\xc2\x94\x5c\x81""A\x96\xb3\x82\xa2\x8f\xea\x8d\x87\x82\xcd\x92\xc7\x89\xc1\x82\xb3\x82\xea\x82\xc8\x82\xa2                       *",
    //  *      ( オプション )                                                  *
    " *      ( \x83I\x83v\x83V\x83\x87\x83\x93 )                                                  *",
    //  *      -d       --- マクロを処理する                                   *
    " *      -d       --- \x83}\x83N\x83\x8d\x82\xf0\x8f\x88\x97\x9d\x82\xb7\x82\xe9                                   *",
    //  *      -f       --- 関数を処理する                                     *
    " *      -f       --- \x8a\xd6\x90\x94\x82\xf0\x8f\x88\x97\x9d\x82\xb7\x82\xe9                                     *",
    //  *      -m       --- メソッドを処理する                                 *
    " *      -m       --- \x83\x81\x83\x5c\x83""b\x83h\x82\xf0\x8f\x88\x97\x9d\x82\xb7\x82\xe9                                 *",
    //  *      なし     --- すべてを処理する                                   *
    " *      \x82\xc8\x82\xb5     --- \x82\xb7\x82\xd7\x82\xc4\x82\xf0\x8f\x88\x97\x9d\x82\xb7\x82\xe9                                   *",
    " *                                                                      *",
    //  *  Ruk          ヘルプ表示                                             *
    " *  Ruk          \x83w\x83\x8b\x83v\x95\x5c\x8e\xa6                                             *",
    " ************************************************************************",
};

}  // namespace

void PrintUsage(platform::FileSystem& files) {
  for (const char* line : kBannerLines) {
    files.WriteOut(line);
    files.WriteOut("\n");
  }
}
