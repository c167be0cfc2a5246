// Fixed message texts in code page 932 that are not plain ASCII. The bytes
// were made once with iconv -f UTF-8 -t CP932 from the texts in the comments.
#ifndef RUKC_TEXT_MESSAGES_H_
#define RUKC_TEXT_MESSAGES_H_

// "Visual Studio プロジェクト解析エラー"
inline constexpr const char kProjectAnalysisError[] =
    "Visual Studio \x83v\x83\x8d\x83W\x83""F\x83N\x83g\x89\xf0\x90\xcd\x83G\x83\x89\x81[";

// "AnaryzeVariable1 buf1 オーバーラン"
inline constexpr const char kAnalysisBufferOverrun[] =
    "AnaryzeVariable1 buf1 \x83I\x81[\x83o\x81[\x83\x89\x83\x93";

#endif  // RUKC_TEXT_MESSAGES_H_
