<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>TForm1</name>
    <message>
        <source>Tarnwick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自動巡回の間隔を指定（単位は１分強、Offで停止）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自動巡回の間隔ﾀｲﾏｰ経過時間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>●</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新着があると赤色に変化 （左ｸﾘｯｸで緑に戻る）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>123</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logをそのまま表示（Body書式どおり）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logの列を整列して表示（整列する先頭からの列数まで）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整列する先頭からの列数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>17</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>23</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>26</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>27</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>28</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>29</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9    -12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10   -13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11   -15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12   -16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14   -19</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16   -21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18   -24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20   -27</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22   -29</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24   -32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>26   -35</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>28   -37</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>36   -48</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48   -64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>72   -96</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新着(new)指定件数分の自動転送巡回が行われる。 （ この設定は終了時に保存されません ）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log をクリア</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一覧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スポット一覧: 届いたすべてのスポットと、ログに載った (載らなかった) 理由</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｵﾝで詳細設定が可能。 ｵﾌで全体がLog画面になる。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通知文（編集不可）  \r\nを改行コードに変換してﾒｰﾙ送信 (Mailﾁｪｯｸﾎﾞﾀﾝがｵﾝの時)。 200行を超える古いﾃﾞｰﾀは抹消される。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通知文（編集不可）。&#x3000;ﾀﾞﾌﾞﾙｸﾘｯｸまたはﾎﾟｯﾌﾟｱｯﾌﾟﾒﾆｭ-からHAMLOGへの転送が可能。&#x3000;200行を超える古いﾃﾞｰﾀは抹消される。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｵﾝで有効 （自動巡回時）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IE起動</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手動実行 ( 巡回と通知 )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全ての設定を手動で保存します （終了時は自動保存されます）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1&apos;st QSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOG.hdbの照合によりファーストQSO局を抽出する条件設定を行う</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｵﾝで音声通知</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音声通知用WAVﾌｧｲﾙ名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音声通知用WAVﾌｧｲﾙを指定 (Windows\Media\ﾌｫﾙﾀﾞｰにWAVﾌｧｲﾙあり)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手動実行 ( 音声通知の確認 )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｵﾝでﾒｰﾙ通知 （現ﾊﾞｰｼﾞｮﾝはｻｰﾊﾞｰ接続異常時の再送機能はありません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTPﾒｰﾙの標準ﾎﾟｰﾄ番号25、 SMTP認証のときは587が一般的に使用される</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auth.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手動実行 ( 本文なしで送信 )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通知文の定義 … $#01～$#13 (抽出文字列番号)。末尾に「!」があると検索対象。 \r\nは改行ｺｰﾄﾞを示す。 半角ｽﾍﾟｰｽが文字列番号間に必須。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区切り先頭ﾜｰﾄﾞ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区切り終了ﾜｰﾄﾞ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Http:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>抽出条件文 … 抽出文字列番号とその前後を記述</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   0(0/0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｵﾝで未交信ﾘｽﾄとAND検索 (接続先URL別)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未交信ﾘｽﾄ （Body:で定義した末尾に「!」が付く文字列番号の抽出文字に対してAND検索を行う。 語間は半角ｽﾍﾟｰｽ。 半角大文字と半角小文字の区別なし）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>ログからファーストQSO局を抽出する条件設定など</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 抽出条件 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 の抽出条件と転送の設定。HAMLOG のフォルダ (その中のファイルやショートカットでも) や ADIF ファイルをここへドロップして指定できます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List 1 に抽出条件を追加する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、下の条件での交信記録が HAMLOG (または ADIF ファイル) にない局も List1 の対象にします (ファーストQSO局の抽出)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コールサインと道の駅を照合しない</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CODE と併用: コールサインでなく地域コード (市郡区番号) で交信済みか調べます。道の駅コードのスポットは対象外です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、HAMLOG の交信記録 No. が右の範囲にある交信だけを交信済みとみなします (ADIF ファイルには使いません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>交信記録 No. の範囲の始め (9文字まで)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>～</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>交信記録 No. の範囲の終わり (9文字まで)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、同じバンドの交信だけを交信済みとみなします (新しいバンドならファーストQSO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、同じモードの交信だけを交信済みとみなします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、同じ地域コードの交信だけを交信済みとみなします。道の駅コードは HAMLOG の「HAMLOG照合対象」の欄から探します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODE選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが SSB のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが CW のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが FM のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが AM のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが PSK のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが RTTY のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、SSB・CW・FM・AM・PSK・RTTY 以外のモード (USB、FT8 など) のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通知メールSubject追加文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、List1 にファーストQSO局があったとき、通知メールの件名に下の文を付け加えます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通知メールの件名の末尾に付け加える文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOGフォルダ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 で使う HAMLOG のフォルダ (「参照」かドロップで指定)。交信済みの判定、転送先の HAMLOG の区別、道の駅の表に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参照</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOG のフォルダを選びます (hamlog.hdb・hamlog.mst・hamlog50.dll のあるフォルダ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADIFファイル (.adi) を指定すると、HAMLOGの代わりにこのファイルで交信済みか調べます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 の交信済み判定に使う ADIF ファイル (.adi)。空欄なら HAMLOG で判定します。ファイルの更新は1分ほどで反映されます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADIF ファイル (.adi) を選びます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CODE欄</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADIF ファイルで地域コードが入っているフィールド名 (既定 CNTY)。CODE 条件に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOGへ転送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、List1 のスポットを HAMLOG の入力画面へ転送します (ログのダブルクリックや巡回リストから)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同時にRIGをセット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、転送と同時に HAMLOG の Rig周波数設定キーでリグを合わせます (ｼｽﾃﾑ設定(1) でチェックしたバンドのみ。Rig直接制御中は送りません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 の抽出条件と転送の設定。HAMLOG のフォルダ (その中のファイルやショートカットでも) や ADIF ファイルをここへドロップして指定できます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List 2 に抽出条件を追加する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、下の条件での交信記録が HAMLOG (または ADIF ファイル) にない局も List2 の対象にします (ファーストQSO局の抽出)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが SSB のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが CW のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが FM のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが AM のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが PSK のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが RTTY のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、SSB・CW・FM・AM・PSK・RTTY 以外のモード (USB、FT8 など) のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、List2 にファーストQSO局があったとき、通知メールの件名に下の文を付け加えます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 で使う HAMLOG のフォルダ (「参照」かドロップで指定)。交信済みの判定、転送先の HAMLOG の区別、道の駅の表に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 の交信済み判定に使う ADIF ファイル (.adi)。空欄なら HAMLOG で判定します。ファイルの更新は1分ほどで反映されます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、List2 のスポットを HAMLOG の入力画面へ転送します (ログのダブルクリックや巡回リストから)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 の抽出条件と転送の設定。HAMLOG のフォルダ (その中のファイルやショートカットでも) や ADIF ファイルをここへドロップして指定できます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List 3 に抽出条件を追加する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、下の条件での交信記録が HAMLOG (または ADIF ファイル) にない局も List3 の対象にします (ファーストQSO局の抽出)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが SSB のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが CW のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが FM のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが AM のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが PSK のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、モードが RTTY のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、SSB・CW・FM・AM・PSK・RTTY 以外のモード (USB、FT8 など) のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、List3 にファーストQSO局があったとき、通知メールの件名に下の文を付け加えます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 で使う HAMLOG のフォルダ (「参照」かドロップで指定)。交信済みの判定、転送先の HAMLOG の区別、道の駅の表に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 の交信済み判定に使う ADIF ファイル (.adi)。空欄なら HAMLOG で判定します。ファイルの更新は1分ほどで反映されます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、List3 のスポットを HAMLOG の入力画面へ転送します (ログのダブルクリックや巡回リストから)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ設定(1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 自動巡回設定 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巡回リストの new の件数と時間経過の設定 (巡回リスト画面のメニューからも変えられます)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｎｅｗ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new がオンのとき、巡回リストに入れる最新のログの件数 (1〜200)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時間経過設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、右の時間より古いスポットは巡回リストにチェックなしで入ります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時間経過とみなす分数 (4文字まで、既定 180)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HAMLOG Rig周波数設定を行うバンド設定 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>転送時に HAMLOG の Rig周波数設定キーを送るバンド。チェックのないバンドではリグを合わせず、巡回リストにもチェックなしで入ります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>135K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>28</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>144</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>430</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.2G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 135K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 1.9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 3.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 28</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 144</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 430</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 1.2G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 135K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 1.9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 3.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 28</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 144</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 430</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 1.2G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 135K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 1.9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 3.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 28</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 144</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 430</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 1.2G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HAMLOG へ転送するModeの変換設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOG へ転送するときのモード名の置き換え (リストごと)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List1 を HAMLOG へ転送するときのモードの置き換え。「モード=置き換え後」をカンマで区切って並べます (例 PSK=SSB,RTTY=SSB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List2 を HAMLOG へ転送するときのモードの置き換え。「モード=置き換え後」をカンマで区切って並べます (例 PSK=SSB,RTTY=SSB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List3 を HAMLOG へ転送するときのモードの置き換え。「モード=置き換え後」をカンマで区切って並べます (例 PSK=SSB,RTTY=SSB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Rig直接制御 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOG を通さず、転送時にリグの周波数とモードを直接設定します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、転送時にリグへ直接周波数とモードを送ります (HAMLOG の Rig周波数設定キーは送りません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リグのコマンド形式。Hamlib は rigctld を通して制御します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リグをつなぐシリアルポート (Linux では COM1 が /dev/ttyS0。設定ファイルの [RigDirect] Device=/dev/ttyUSB0 などが優先)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM17</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM19</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM22</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM23</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM25</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM26</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM27</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM28</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM29</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シリアルポートの通信速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4800bps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9600bps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19200bps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>38400bps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICOM RIG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リグの CI-V アドレス (16進2桁、既定 6E。FD・FE は使えません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パソコン側の CI-V アドレス (16進2桁、既定 50。FD・FE は使えません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvane IC-7600 CW contorol経由で制御</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、ICOM の CI-V コマンドをシリアルポートでなく Kelvane へ UDP で送ります (送り先は ｼｽﾃﾑ設定(2) の IP・Port)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hamlib rigctld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rigctld のホスト名または IP アドレス (既定 127.0.0.1)。コマンド形式が Hamlib のときに使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ポート</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rigctld のポート番号 (1〜65535、既定 4532)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ設定(2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HAMLOG 道の駅の設定 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>道の駅 (地域コードが「県名-番号」) のスポットの照合と転送の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOG照合対象 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CODE 条件で、道の駅コードを HAMLOG の交信記録のどの欄から探すか</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remarks1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>道の駅コードを Remarks1 から探します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remarks2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>道の駅コードを Remarks2 から探します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>両方</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>道の駅コードを Remarks1 と Remarks2 の両方から探します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>なし</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>道の駅コードは照合しません (道の駅のスポットは CODE 条件を満たすものとします)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>転送先</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>転送時に道の駅名を書き込む HAMLOG の欄</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>道の駅名を Remarks1 へ転送します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>道の駅名を Remarks2 へ転送します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>道の駅名は転送しません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「道の駅 」先頭付加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、転送する道の駅名の先頭に「道の駅 」を付けます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HAMLOG Remarks (Comments) の転送設定 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スポットのコメント (RMKS の列) を HAMLOG のどの欄へ転送するか</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コメントを Remarks1 へ転送します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コメントを Remarks2 へ転送します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コメントは転送しません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HAMLOG Rigの周波数設定 キー割当</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOG で Rig の周波数設定に割り当てたキー。HAMLOG の設定と同じにしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CTRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、Rig周波数設定キーと一緒に CTRL を押します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHIFT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、Rig周波数設定キーと一緒に SHIFT を押します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、Rig周波数設定キーと一緒に ALT を押します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOG の Rig周波数設定キー (既定 HOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HAMLOGまたはKelvaneへ転送した後の動作設定  ( 巡回転送リスト画面が非表示のとき ） </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>転送した後のフォーカスとマウス (巡回リスト画面が表示されているときは元の画面に戻ります)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOGまたはKelvaneにフォーカス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、転送後に HAMLOG (または Kelvane) を前面にします。オフなら元の画面に戻ります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同時にマウスを移動</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、マウスポインタも HAMLOG (または Kelvane) の画面へ移します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HAMLOGへ転送する列設定 （ Mode2・Log一覧 スペース区切りの列位置 ) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整列表示 (Mode2) のログの行で、スペースで区切った何列目がその項目か</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付の列番号 (1〜20)。巡回リストの時間経過の判定に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時刻の列番号 (1〜20)。巡回リストの時間経過の判定に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コールサインの列番号 (1〜20、空欄なら転送しません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周波数 (kHz) の列番号 (1〜20、空欄なら転送しません)。巡回リストのバンドの判定にも使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>モードの列番号 (1〜20、空欄なら転送しません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地域コードの列番号 (1〜20、空欄なら転送しません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTH の列番号 (1〜20、空欄なら転送しません)。都・道・府・県・市を含む漢字の QTH だけが転送されます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RMKS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コメントの列番号 (2〜20、空欄なら転送しません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Http：定義文 $#xx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>抽出条件文 (Http:) の $#01〜$#20 のうち、各項目が入る抽出文字列番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付が入る抽出文字列番号 (1〜20、範囲外は 02)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時刻が入る抽出文字列番号 (1〜20、範囲外は 03)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コールサインが入る抽出文字列番号 (1〜20、範囲外は 04)。ファーストQSOの判定に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周波数 (kHz) が入る抽出文字列番号 (1〜20、範囲外は 05)。ファーストQSOの判定に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>モードが入る抽出文字列番号 (1〜20、範囲外は 06)。ファーストQSOの判定に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地域コードが入る抽出文字列番号 (1〜20、範囲外は 07)。ファーストQSOの判定に使います</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QTH (地名) が入る抽出文字列番号 (1〜20、範囲外は 08)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コメントが入る抽出文字列番号 (1〜20、範囲外は 10)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HAMLOGへ転送時にKelvaneへ同時転送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HAMLOG へ転送するとき、Kelvane にも UDP で送る項目と送り先</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、コールサインを Kelvane へ送ります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、地域コードを Kelvane へ送ります (道の駅は HAMLOG 用のコード)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、QTH を Kelvane へ送ります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CW以外クリア</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オンで、CW 以外のスポットを転送するとき Kelvane の入力をクリアします</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvane の IP アドレス (既定 127.0.0.1、空欄なら送りません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvane の UDP ポート番号 (既定 10001、1〜65535 以外なら送りません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用説明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>① 各設定内容はこの画面を閉じメイン画面へ戻るときに有効になります。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>② 各項目の説明はマウスカーソル下のヒント表示をご参照ください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>③ 起動中の HAMLOG とデータベースを共有するには、HAMLOG の共有オープンの設定をオンにして HAMLOG を再起動してください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>④ 転送を使うときは、HAMLOG の「確定後にリグから周波数とモードを取得しない」設定をオンにしてください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クラスター</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> クラスター1 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接続する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このクラスター (DXクラスター / スキマー) に telnet で接続し、スポットを受信します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ホスト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クラスターのホスト名または IP アドレス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クラスターのポート番号 (1〜65535)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コールサイン</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ログインに使うコールサイン</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>求められたときだけ送るパスワード (不要なら空欄)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>判定リスト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このクラスターのスポットを List1 で判定します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このクラスターのスポットを List2 で判定します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このクラスターのスポットを List3 で判定します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小S/N(dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スキマーのスポットはこの S/N (dB) 未満を無視します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> クラスター2 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同じ局・バンド・モードの再通知を抑える時間 (分)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この時間内に同じコールサイン・バンド・モードで再び現れたスポットは新規として通知しません (0 で抑制なし)。Webページのスポットにも適用されます</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Tarnwick  メール送信ステータス</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source> Tarnwick v3.04 巡回転送リスト </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巡回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>チェックで巡回転送を開始します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ワッチ時間（秒）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>▼</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次の行へ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>▲</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前の行へ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>再セット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時間経過とバンドで全行のチェックを付け直します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自動</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3秒毎に再セット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全解除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全削除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新着の行で巡回リストを置き換えます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全巡回解除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最前面</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
