<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>DesignFiles</name>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>「%1」の変更を保存しますか？</source>
        <translation>Save the changes to “%1”?</translation>
    </message>
    <message>
        <source>保存しないと、変更は失われます。</source>
        <translation>The changes are lost unless you save them.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>設計ファイルを開けません</source>
        <translation>Cannot open the design file</translation>
    </message>
    <message>
        <source>設計ファイルを保存できません</source>
        <translation>Cannot save the design file</translation>
    </message>
</context>
<context>
    <name>FormWindow</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>設計ファイルを開けません</source>
        <translation>Cannot open the design file</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>直交流型熱交換器（クーラー） 計算プログラム
バージョン %1</source>
        <translation>Cross-flow heat exchanger (cooler) calculation program
Version %1</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>パラメータスタディ(&amp;P)...</source>
        <translation>&amp;Parameter Study...</translation>
    </message>
    <message>
        <source>表示言語(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>計算フォームの計算中（メニューの入力待ちを含む）はスタディを実行できません。計算を終えてから実行してください。</source>
        <translation>A study cannot run while the calculation form is busy, a menu prompt waiting included. Finish the calculation first.</translation>
    </message>
    <message>
        <source>計算実行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>パラメータスタディの計算中です。終わるか中止してから計算実行してください。</source>
        <translation>A parameter study is running. Let it finish or stop it before you run the calculation.</translation>
    </message>
</context>
<context>
    <name>QtPrinter</name>
    <message>
        <source>印刷先：プリンター %1</source>
        <translation>Printed to: printer %1</translation>
    </message>
    <message>
        <source>印刷先：%1</source>
        <translation>Printed to: %1</translation>
    </message>
    <message>
        <source>印刷できません：%1</source>
        <translation>Cannot print: %1</translation>
    </message>
    <message>
        <source>プリンター %1 が使えません</source>
        <translation>Printer %1 cannot be used</translation>
    </message>
    <message>
        <source>PDFファイルを作れません（%1）</source>
        <translation>Cannot create the PDF file (%1)</translation>
    </message>
    <message>
        <source>PDFファイルに書けません（%1）</source>
        <translation>Cannot write the PDF file (%1)</translation>
    </message>
    <message>
        <source>改ページできません</source>
        <translation>Cannot start a new page</translation>
    </message>
    <message>
        <source>プリンター %1 が見つかりません</source>
        <translation>Printer %1 not found</translation>
    </message>
</context>
<context>
    <name>TextAreaWidget</name>
    <message>
        <source>テキストエリア</source>
        <translation>Text area</translation>
    </message>
</context>
<context>
    <name>WarningBar</name>
    <message numerus="yes">
        <source>注意 %n 件</source>
        <translation>
            <numerusform>Checks: %n finding</numerusform>
            <numerusform>Checks: %n findings</numerusform>
        </translation>
    </message>
    <message>
        <source>【%1】%2：%3</source>
        <translation>[%1] %2: %3</translation>
    </message>
</context>
</TS>
