<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AdifFirstQsoCheck</name>
    <message>
        <source>見つかりません</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>大きすぎます (上限 500 MB)</source>
        <translation>too large (limit 500 MB)</translation>
    </message>
    <message>
        <source>開けません</source>
        <translation>cannot open</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>読み取りに失敗しました</source>
        <translation>read failed</translation>
    </message>
</context>
<context>
    <name>AlertChannels</name>
    <message>
        <source>Tarnwick の通知テスト</source>
        <translation>Tarnwick notification test</translation>
    </message>
    <message>
        <source>Tarnwick 新着スポット</source>
        <translation>Tarnwick: new spots</translation>
    </message>
</context>
<context>
    <name>AlertedSpot</name>
    <message>
        <source>%1 … ほか %2 件</source>
        <translation>%1 … and %2 more</translation>
    </message>
</context>
<context>
    <name>ClusterFeed</name>
    <message>
        <source>切断されました</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <source>応答がありません</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>接続を拒否されました</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>ホストが見つかりません</source>
        <translation>host not found</translation>
    </message>
    <message>
        <source>ホスト・ポート・コールサインを設定してください</source>
        <translation>set the host, port and call sign</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>off</translation>
    </message>
    <message>
        <source>接続中</source>
        <translation>connecting</translation>
    </message>
    <message>
        <source>ログイン済 %1</source>
        <translation>logged in %1</translation>
    </message>
    <message>
        <source>再接続 %1秒後</source>
        <translation>reconnecting in %1 s</translation>
    </message>
</context>
<context>
    <name>CycleReport</name>
    <message>
        <source>スポット 1 件</source>
        <translation>1 spot</translation>
    </message>
    <message>
        <source>スポット %1 件</source>
        <translation>%1 spots</translation>
    </message>
    <message>
        <source>%1、%2 行は長すぎるため除外 (%3 KB 超)</source>
        <translation>%1, %2 skipped (longer than %3 KB)</translation>
    </message>
    <message>
        <source>URL が不正</source>
        <translation>address refused</translation>
    </message>
    <message>
        <source>ホストが見つかりません</source>
        <translation>host not found</translation>
    </message>
    <message>
        <source>接続拒否</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>接続できません</source>
        <translation>no connection</translation>
    </message>
    <message>
        <source>タイムアウト</source>
        <translation>time-out</translation>
    </message>
    <message>
        <source>TLS 証明書を拒否</source>
        <translation>TLS certificate refused</translation>
    </message>
    <message>
        <source>TLS 失敗</source>
        <translation>TLS failed</translation>
    </message>
    <message>
        <source>ページが大きすぎます</source>
        <translation>page too large</translation>
    </message>
    <message>
        <source>リダイレクトが多すぎます</source>
        <translation>too many redirects</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>取得失敗</source>
        <translation>fetch failed</translation>
    </message>
    <message>
        <source>%1 バイト超</source>
        <translation>over %1 bytes</translation>
    </message>
    <message>
        <source>サーバーが %1 ms 無応答</source>
        <translation>server silent for %1 ms</translation>
    </message>
    <message>
        <source>スポット 0 件: 区切り先頭ワードが見つかりません</source>
        <translation>0 spots: start word not found</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>OK、%1</source>
        <translation>OK, %1</translation>
    </message>
    <message>
        <source>OK %1 (新規 %2)</source>
        <translation>OK %1 (%2 new)</translation>
    </message>
    <message>
        <source>OK %1 (新規 %2)、除外 %3</source>
        <translation>OK %1 (%2 new), %3 skipped</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>通知サービスがありません</source>
        <translation>No notification service</translation>
    </message>
    <message>
        <source>通知サービスが応答しません</source>
        <translation>The notification service does not answer</translation>
    </message>
    <message>
        <source>デスクトップのセッションバスにつながりません</source>
        <translation>Cannot reach the desktop&apos;s session bus</translation>
    </message>
    <message>
        <source>通知サービスが通知を受け付けませんでした (%1)</source>
        <translation>The notification service refused the notification (%1)</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>転送</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>通知サービスの応答が読めません</source>
        <translation>Cannot read the notification service&apos;s answer</translation>
    </message>
</context>
<context>
    <name>LogbookFolder</name>
    <message>
        <source>以下のファイルが不足しています     </source>
        <translation>The following files are missing</translation>
    </message>
</context>
<context>
    <name>LogbookHelperProcess</name>
    <message>
        <source>HAMLOG 補助プログラムが停止しました (次の確認で起動し直します)</source>
        <translation>The HAMLOG helper stopped (it is started again at the next check)</translation>
    </message>
    <message>
        <source>HAMLOG 補助プログラムの答えが長すぎます (止めて、次の確認で起動し直します)</source>
        <translation>The HAMLOG helper&apos;s answer is too long (stopped; started again at the next check)</translation>
    </message>
    <message>
        <source>HAMLOG 補助プログラムが %1 秒以内に答えません (止めて、次の確認で起動し直します)</source>
        <translation>The HAMLOG helper did not answer within %1 s (stopped; started again at the next check)</translation>
    </message>
    <message>
        <source>HAMLOG 補助プログラムがありません: %1</source>
        <translation>HAMLOG helper not found: %1</translation>
    </message>
    <message>
        <source>HAMLOG 補助プログラムを起動できません: %1</source>
        <translation>Cannot start the HAMLOG helper: %1</translation>
    </message>
    <message>
        <source>HAMLOG 補助プログラムの版が合いません: %1</source>
        <translation>The HAMLOG helper is of another version: %1</translation>
    </message>
    <message>
        <source>HAMLOG 補助プログラム: %1</source>
        <translation>HAMLOG helper: %1</translation>
    </message>
</context>
<context>
    <name>MailNotifier</name>
    <message>
        <source>宛先が local@domain の形ではないため送りません: %1</source>
        <translation>recipient refused, not of the form local@domain: %1</translation>
    </message>
    <message>
        <source>SMTP サーバーが設定されていません</source>
        <translation>no SMTP server is set</translation>
    </message>
    <message>
        <source>SMTP ポートが設定されていません</source>
        <translation>no SMTP port is set</translation>
    </message>
    <message>
        <source>宛先が設定されていません</source>
        <translation>no recipient is set</translation>
    </message>
    <message>
        <source>libcurl の転送を作れません</source>
        <translation>libcurl cannot create a transfer</translation>
    </message>
    <message>
        <source>SMTP サーバー名が正しくありません: %1</source>
        <translation>the SMTP server name is not valid: %1</translation>
    </message>
    <message>
        <source>中止しました</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>すでに %1 通のメールが送信待ちです</source>
        <translation>%1 mails are already waiting</translation>
    </message>
    <message>
        <source>--  メールを破棄しました: %1  --</source>
        <translation>--  Mail dropped: %1  --</translation>
    </message>
    <message>
        <source>--  次のメールはこの送信が終わるまで待ちます  --</source>
        <translation>--  Next mail waits until this one is done  --</translation>
    </message>
    <message>
        <source>--  メールを送信しました  --</source>
        <translation>--  Mail sent  --</translation>
    </message>
    <message>
        <source>--  メールを送信できませんでした: %1  --</source>
        <translation>--  Mail not sent: %1  --</translation>
    </message>
</context>
<context>
    <name>PushSender</name>
    <message>
        <source>URL が不正</source>
        <translation>invalid URL</translation>
    </message>
    <message>
        <source>ホストが見つかりません</source>
        <translation>host not found</translation>
    </message>
    <message>
        <source>接続拒否</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>接続できません</source>
        <translation>no connection</translation>
    </message>
    <message>
        <source>タイムアウト</source>
        <translation>time-out</translation>
    </message>
    <message>
        <source>TLS 証明書を拒否</source>
        <translation>TLS certificate refused</translation>
    </message>
    <message>
        <source>TLS 失敗</source>
        <translation>TLS failed</translation>
    </message>
    <message>
        <source>リダイレクトが多すぎます</source>
        <translation>too many redirects</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>URL が設定されていません</source>
        <translation>no URL set</translation>
    </message>
    <message>
        <source>すでに %1 件のプッシュが送信待ちです</source>
        <translation>%1 pushes are already waiting</translation>
    </message>
</context>
<context>
    <name>RigControl</name>
    <message>
        <source>失敗</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>開けません</source>
        <translation>cannot open</translation>
    </message>
</context>
<context>
    <name>RigctldRigDriver</name>
    <message>
        <source>応答なし</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Hamlib rigctld (%1) から応答がありません</source>
        <translation>No answer from Hamlib rigctld (%1)</translation>
    </message>
    <message>
        <source>応答が長すぎます</source>
        <translation>reply too long</translation>
    </message>
    <message>
        <source>Hamlib rigctld (%1) の応答が長すぎるため切断しました</source>
        <translation>Disconnected from Hamlib rigctld (%1): its reply was too long</translation>
    </message>
    <message>
        <source>求めていないデータ</source>
        <translation>unasked data</translation>
    </message>
    <message>
        <source>Hamlib rigctld (%1) から求めていないデータが届いたため切断しました</source>
        <translation>Disconnected from Hamlib rigctld (%1): it sent data nobody asked for</translation>
    </message>
    <message>
        <source>Hamlib rigctld がエラーを返しました: RPRT %1 (%2)</source>
        <translation>Hamlib rigctld returned an error: RPRT %1 (%2)</translation>
    </message>
    <message>
        <source>接続できません</source>
        <translation>cannot connect</translation>
    </message>
    <message>
        <source>Hamlib rigctld (%1) に接続できません</source>
        <translation>Cannot connect to Hamlib rigctld (%1)</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write %1</translation>
    </message>
</context>
<context>
    <name>SpotVerdict</name>
    <message>
        <source>リスト%1</source>
        <translation>List%1</translation>
    </message>
    <message>
        <source>%1: 語句「%2」</source>
        <translation>%1: words &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: 1&apos;st QSO</source>
        <translation>%1: first QSO</translation>
    </message>
    <message>
        <source>対象外 (%1 は不参加)</source>
        <translation>not wanted (%1 does not take part)</translation>
    </message>
    <message>
        <source>対象外</source>
        <translation>not wanted</translation>
    </message>
    <message>
        <source>ログにあり</source>
        <translation>in the log</translation>
    </message>
    <message>
        <source>重複</source>
        <translation>repeat</translation>
    </message>
    <message>
        <source>重複 (%1)</source>
        <translation>repeat (%1)</translation>
    </message>
    <message>
        <source>交信済み</source>
        <translation>worked before</translation>
    </message>
    <message>
        <source>SNR 不足</source>
        <translation>SNR too low</translation>
    </message>
    <message>
        <source>参加リストなし</source>
        <translation>no list takes part</translation>
    </message>
    <message>
        <source>長すぎる行</source>
        <translation>line too long</translation>
    </message>
    <message>
        <source>通知テンプレートに印なし</source>
        <translation>no marked slot in the template</translation>
    </message>
    <message>
        <source>新しいスポットとしてログに載りました。</source>
        <translation>Logged as a new spot.</translation>
    </message>
    <message>
        <source>どのリストにも該当しないため、ログに載りませんでした。</source>
        <translation>Not logged: no list wants it.</translation>
    </message>
    <message>
        <source>同じ行がすでにログにあるため、新しいスポットではありません。</source>
        <translation>Not new: the same line is already in the log.</translation>
    </message>
    <message>
        <source>同じ局・バンド・モードを少し前に見たため (周波数の移動 1 kHz 未満)、新しいスポットではありません。</source>
        <translation>Not new: the same station, band and mode was seen a moment ago (moved less than 1 kHz).</translation>
    </message>
    <message>
        <source>前に見た時刻と取得元: %1</source>
        <translation>Seen before: %1</translation>
    </message>
    <message>
        <source>1&apos;st QSO チェックの答えが「交信済み」のため、ログに載りませんでした。</source>
        <translation>Not logged: the first-QSO check says &quot;worked before&quot;.</translation>
    </message>
    <message>
        <source>スキマーのスポットの SNR %1 dB が、フィードの下限 %2 dB より低いため、取り上げませんでした。</source>
        <translation>A skimmer spot at %1 dB SNR, below the feed&apos;s floor of %2 dB: not taken.</translation>
    </message>
    <message>
        <source>この取得元にチェックの入ったリストがないため、どのリストも調べませんでした。</source>
        <translation>No list is ticked for this source, so no list was checked.</translation>
    </message>
    <message>
        <source>スポット行が長すぎる (64 KB 超) ため、読みませんでした。</source>
        <translation>Not read: the spot line is too long (over 64 KB).</translation>
    </message>
    <message>
        <source>通知テンプレートに印 (!) の付いた項目がないため、ログには何も載りません。</source>
        <translation>Nothing can be logged: the notification template marks no slot with &quot;!&quot;.</translation>
    </message>
    <message>
        <source>%1: 語句「%2」に一致</source>
        <translation>%1: matches the words &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: 1&apos;st QSO (未交信) — %2</source>
        <translation>%1: first QSO (not worked) — %2</translation>
    </message>
    <message>
        <source>%1: 語句「%2」に一致しますが、この取得元には参加していません</source>
        <translation>%1: matches the words &quot;%2&quot;, but does not take part for this source</translation>
    </message>
    <message>
        <source>%1: 交信済み — %2</source>
        <translation>%1: worked before — %2</translation>
    </message>
</context>
<context>
    <name>StatusItems</name>
    <message>
        <source>未確認</source>
        <translation>not checked</translation>
    </message>
    <message>
        <source>読み込み済み</source>
        <translation>read</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>開けません</source>
        <translation>cannot open</translation>
    </message>
    <message>
        <source>ファイルではありません</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>大きすぎます</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>メモリ不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>読み取り失敗</source>
        <translation>read failed</translation>
    </message>
    <message>
        <source>%1 (URL 未設定)</source>
        <translation>%1 (no address)</translation>
    </message>
    <message>
        <source>起動後まだ確認していません</source>
        <translation>not checked since the start</translation>
    </message>
    <message>
        <source>メール</source>
        <translation>mail</translation>
    </message>
    <message>
        <source>(クリック: メール送信ステータス)</source>
        <translation>(click: the mail status window)</translation>
    </message>
    <message>
        <source>未送信</source>
        <translation>none sent yet</translation>
    </message>
    <message>
        <source>起動後、メールはまだ送信していません</source>
        <translation>No mail sent since the start</translation>
    </message>
    <message>
        <source>送信 %1</source>
        <translation>sent %1</translation>
    </message>
    <message>
        <source>%1 にメールを送信しました</source>
        <translation>Mail sent at %1</translation>
    </message>
    <message>
        <source>送信失敗 %1: %2</source>
        <translation>failed %1: %2</translation>
    </message>
    <message>
        <source>%1 のメールは送信できませんでした: %2</source>
        <translation>Mail not sent at %1: %2</translation>
    </message>
    <message>
        <source>リグ</source>
        <translation>rig</translation>
    </message>
    <message>
        <source>オフ</source>
        <translation>off</translation>
    </message>
    <message>
        <source>リグ制御はオフです</source>
        <translation>Rig control is off</translation>
    </message>
    <message>
        <source>Kelvane 経由</source>
        <translation>via companion</translation>
    </message>
    <message>
        <source>リグは Kelvane を通して制御します</source>
        <translation>The rig is driven through the companion program</translation>
    </message>
    <message>
        <source>メーカー不明</source>
        <translation>no such maker</translation>
    </message>
    <message>
        <source>設定のリグのメーカーはこのプログラムにありません</source>
        <translation>The stored rig maker is not one this program knows</translation>
    </message>
    <message>
        <source>%1 オープン</source>
        <translation>%1 open</translation>
    </message>
    <message>
        <source>%1 クローズ</source>
        <translation>%1 closed</translation>
    </message>
    <message>
        <source>シリアルポート %1 オープン</source>
        <translation>Serial port %1 open</translation>
    </message>
    <message>
        <source>シリアルポート %1 クローズ</source>
        <translation>Serial port %1 closed</translation>
    </message>
    <message>
        <source>Hamlib rigctld (%1)</source>
        <translation>Hamlib rigctld at %1</translation>
    </message>
    <message>
        <source>リスト%1</source>
        <translation>List%1</translation>
    </message>
    <message>
        <source>リスト%1 の 1&apos;st QSO チェック: ADIF ログ %2</source>
        <translation>First-QSO check of list %1: ADIF log %2</translation>
    </message>
    <message>
        <source>ADIF 読み込み中…</source>
        <translation>ADIF reading…</translation>
    </message>
    <message>
        <source>読み込み中</source>
        <translation>being read</translation>
    </message>
    <message>
        <source>ADIF %1 QSO、%2</source>
        <translation>ADIF %1 QSOs, %2</translation>
    </message>
    <message>
        <source>%1 QSO、%2 に読み込み</source>
        <translation>%1 QSOs, read at %2</translation>
    </message>
    <message>
        <source>%2 に読めませんでした (%1)。リストの語句だけで判定します</source>
        <translation>unreadable (%1) at %2; the list&apos;s words alone decide</translation>
    </message>
    <message>
        <source>HAMLOGフォルダ未選択</source>
        <translation>HAMLOG folder: not chosen</translation>
    </message>
    <message>
        <source>リスト%1 の 1&apos;st QSO チェック: HAMLOGフォルダ未選択</source>
        <translation>First-QSO check of list %1: HAMLOG folder not chosen</translation>
    </message>
    <message>
        <source>リスト%1 の 1&apos;st QSO チェック: HAMLOGフォルダ %2</source>
        <translation>First-QSO check of list %1: HAMLOG folder %2</translation>
    </message>
    <message>
        <source>HAMLOGフォルダ OK</source>
        <translation>HAMLOG folder OK</translation>
    </message>
    <message>
        <source>HAMLOGフォルダ: %1 がありません</source>
        <translation>HAMLOG folder: %1 missing</translation>
    </message>
    <message>
        <source>不足: %1</source>
        <translation>missing: %1</translation>
    </message>
    <message>
        <source>プッシュ</source>
        <translation>push</translation>
    </message>
    <message>
        <source>起動後、プッシュはまだ送信していません</source>
        <translation>No push sent since the start</translation>
    </message>
    <message>
        <source>%1 にプッシュを送信しました</source>
        <translation>Push sent at %1</translation>
    </message>
    <message>
        <source>%1 のプッシュは送信できませんでした: %2</source>
        <translation>Push not sent at %1: %2</translation>
    </message>
    <message>
        <source>デスクトップ通知</source>
        <translation>notifications</translation>
    </message>
    <message>
        <source>デスクトップ通知を表示できません: %1</source>
        <translation>Desktop notifications cannot be shown: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Tarnwick</source>
        <translation>Tarnwick</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>自動巡回の間隔を指定（単位は１分強、Offで停止）</source>
        <translation>Auto patrol interval (in units of just over 1 minute; Off stops it)</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>自動巡回の間隔ﾀｲﾏｰ経過時間</source>
        <translation>Time elapsed on the auto patrol interval timer</translation>
    </message>
    <message>
        <source>●</source>
        <translation>●</translation>
    </message>
    <message>
        <source>新着があると赤色に変化 （左ｸﾘｯｸで緑に戻る）</source>
        <translation>Turns red when something new arrives (left-click to turn it green again)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>123</source>
        <translation>123</translation>
    </message>
    <message>
        <source>Logをそのまま表示（Body書式どおり）</source>
        <translation>Show the log as it is (in the Body format)</translation>
    </message>
    <message>
        <source>Logの列を整列して表示（整列する先頭からの列数まで）</source>
        <translation>Show the log with its columns aligned (up to the number of leading columns to align)</translation>
    </message>
    <message>
        <source>整列する先頭からの列数</source>
        <translation>Number of leading columns to align</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>13</source>
        <translation>13</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>17</source>
        <translation>17</translation>
    </message>
    <message>
        <source>18</source>
        <translation>18</translation>
    </message>
    <message>
        <source>19</source>
        <translation>19</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>21</source>
        <translation>21</translation>
    </message>
    <message>
        <source>22</source>
        <translation>22</translation>
    </message>
    <message>
        <source>23</source>
        <translation>23</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>26</source>
        <translation>26</translation>
    </message>
    <message>
        <source>27</source>
        <translation>27</translation>
    </message>
    <message>
        <source>28</source>
        <translation>28</translation>
    </message>
    <message>
        <source>29</source>
        <translation>29</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>9    -12</source>
        <translation>9    -12</translation>
    </message>
    <message>
        <source>10   -13</source>
        <translation>10   -13</translation>
    </message>
    <message>
        <source>11   -15</source>
        <translation>11   -15</translation>
    </message>
    <message>
        <source>12   -16</source>
        <translation>12   -16</translation>
    </message>
    <message>
        <source>14   -19</source>
        <translation>14   -19</translation>
    </message>
    <message>
        <source>16   -21</source>
        <translation>16   -21</translation>
    </message>
    <message>
        <source>18   -24</source>
        <translation>18   -24</translation>
    </message>
    <message>
        <source>20   -27</source>
        <translation>20   -27</translation>
    </message>
    <message>
        <source>22   -29</source>
        <translation>22   -29</translation>
    </message>
    <message>
        <source>24   -32</source>
        <translation>24   -32</translation>
    </message>
    <message>
        <source>26   -35</source>
        <translation>26   -35</translation>
    </message>
    <message>
        <source>28   -37</source>
        <translation>28   -37</translation>
    </message>
    <message>
        <source>36   -48</source>
        <translation>36   -48</translation>
    </message>
    <message>
        <source>48   -64</source>
        <translation>48   -64</translation>
    </message>
    <message>
        <source>72   -96</source>
        <translation>72   -96</translation>
    </message>
    <message>
        <source>new</source>
        <translation>new</translation>
    </message>
    <message>
        <source>新着(new)指定件数分の自動転送巡回が行われる。 （ この設定は終了時に保存されません ）</source>
        <translation>Auto transfer patrol of the set number of newest (new) lines. (This setting is not saved at exit)</translation>
    </message>
    <message>
        <source>CLR</source>
        <translation>CLR</translation>
    </message>
    <message>
        <source>Log をクリア</source>
        <translation>Clear the log</translation>
    </message>
    <message>
        <source>一覧</source>
        <translation>List</translation>
    </message>
    <message>
        <source>スポット一覧: 届いたすべてのスポットと、ログに載った (載らなかった) 理由</source>
        <translation>Spot list: every spot received, and why it was (or was not) logged</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Config</translation>
    </message>
    <message>
        <source>ｵﾝで詳細設定が可能。 ｵﾌで全体がLog画面になる。</source>
        <translation>On: detailed settings can be edited. Off: the whole window shows the log.</translation>
    </message>
    <message>
        <source>通知文（編集不可）  \r\nを改行コードに変換してﾒｰﾙ送信 (Mailﾁｪｯｸﾎﾞﾀﾝがｵﾝの時)。 200行を超える古いﾃﾞｰﾀは抹消される。</source>
        <translation>Notification text (read-only)  \r\n is turned into a line break when mailed (while the Mail check box is on). Old data beyond 200 lines is deleted.</translation>
    </message>
    <message>
        <source>通知文（編集不可）。&#x3000;ﾀﾞﾌﾞﾙｸﾘｯｸまたはﾎﾟｯﾌﾟｱｯﾌﾟﾒﾆｭ-からHAMLOGへの転送が可能。&#x3000;200行を超える古いﾃﾞｰﾀは抹消される。</source>
        <translation>Notification text (read-only). Double-click or use the pop-up menu to transfer to HAMLOG. Old data beyond 200 lines is deleted.</translation>
    </message>
    <message>
        <source>URL1</source>
        <translation>URL1</translation>
    </message>
    <message>
        <source>ｵﾝで有効 （自動巡回時）</source>
        <translation>On: enabled (for auto patrol)</translation>
    </message>
    <message>
        <source>IE</source>
        <translation>IE</translation>
    </message>
    <message>
        <source>IE起動</source>
        <translation>Open the page in the web browser</translation>
    </message>
    <message>
        <source>Chk</source>
        <translation>Chk</translation>
    </message>
    <message>
        <source>手動実行 ( 巡回と通知 )</source>
        <translation>Run now (patrol and alert)</translation>
    </message>
    <message>
        <source>URL2</source>
        <translation>URL2</translation>
    </message>
    <message>
        <source>URL3</source>
        <translation>URL3</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>全ての設定を手動で保存します （終了時は自動保存されます）</source>
        <translation>Save all settings now (they are saved automatically at exit)</translation>
    </message>
    <message>
        <source>1&apos;st QSO</source>
        <translation>1&apos;st QSO</translation>
    </message>
    <message>
        <source>HAMLOG.hdbの照合によりファーストQSO局を抽出する条件設定を行う</source>
        <translation>Set the conditions for finding first-QSO stations by checking HAMLOG.hdb</translation>
    </message>
    <message>
        <source>Stat</source>
        <translation>Stat</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>ｵﾝで音声通知</source>
        <translation>On: sound alert</translation>
    </message>
    <message>
        <source>音声通知用WAVﾌｧｲﾙ名</source>
        <translation>WAV file name for the sound alert</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>音声通知用WAVﾌｧｲﾙを指定 (Windows\Media\ﾌｫﾙﾀﾞｰにWAVﾌｧｲﾙあり)</source>
        <translation>Choose the WAV file for the sound alert (WAV files are in the Windows\Media\ folder)</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>手動実行 ( 音声通知の確認 )</source>
        <translation>Run now (test the sound alert)</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>ｵﾝでﾒｰﾙ通知 （現ﾊﾞｰｼﾞｮﾝはｻｰﾊﾞｰ接続異常時の再送機能はありません）</source>
        <translation>On: mail alert (this version does not resend when the connection to the server fails)</translation>
    </message>
    <message>
        <source>SMTP</source>
        <translation>SMTP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>SMTPﾒｰﾙの標準ﾎﾟｰﾄ番号25、 SMTP認証のときは587が一般的に使用される</source>
        <translation>The standard SMTP port is 25; with SMTP authentication 587 is commonly used</translation>
    </message>
    <message>
        <source>Auth.</source>
        <translation>Auth.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>手動実行 ( 本文なしで送信 )</source>
        <translation>Run now (send a mail without body)</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Subj</source>
        <translation>Subj</translation>
    </message>
    <message>
        <source>Body:</source>
        <translation>Body:</translation>
    </message>
    <message>
        <source>通知文の定義 … $#01～$#13 (抽出文字列番号)。末尾に「!」があると検索対象。 \r\nは改行ｺｰﾄﾞを示す。 半角ｽﾍﾟｰｽが文字列番号間に必須。</source>
        <translation>Notification template: $#01-$#13 (slot numbers). A trailing &quot;!&quot; makes the slot searched. \r\n stands for a line break. Slot numbers must be separated by a space.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>区切り先頭ﾜｰﾄﾞ</source>
        <translation>Start word (where each spot begins)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>区切り終了ﾜｰﾄﾞ</source>
        <translation>End word (where each spot ends)</translation>
    </message>
    <message>
        <source>Http:</source>
        <translation>Http:</translation>
    </message>
    <message>
        <source>抽出条件文 … 抽出文字列番号とその前後を記述</source>
        <translation>Extraction template: each slot number with the text before and after it</translation>
    </message>
    <message>
        <source>List1</source>
        <translation>List1</translation>
    </message>
    <message>
        <source>   0(0/0)</source>
        <translation>   0(0/0)</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>ｵﾝで未交信ﾘｽﾄとAND検索 (接続先URL別)</source>
        <translation>On: AND search with the wanted list (per URL)</translation>
    </message>
    <message>
        <source>未交信ﾘｽﾄ （Body:で定義した末尾に「!」が付く文字列番号の抽出文字に対してAND検索を行う。 語間は半角ｽﾍﾟｰｽ。 半角大文字と半角小文字の区別なし）</source>
        <translation>Wanted list (AND search over the slots marked with a trailing &quot;!&quot; in Body:. Words are separated by spaces. ASCII upper and lower case are not distinguished)</translation>
    </message>
    <message>
        <source>List2</source>
        <translation>List2</translation>
    </message>
    <message>
        <source>List3</source>
        <translation>List3</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>ログからファーストQSO局を抽出する条件設定など</source>
        <translation>First-QSO conditions and other settings</translation>
    </message>
    <message>
        <source> 抽出条件 </source>
        <translation> Criteria </translation>
    </message>
    <message>
        <source>List1</source>
        <translation>List1</translation>
    </message>
    <message>
        <source>List1 の抽出条件と転送の設定。HAMLOG のフォルダ (その中のファイルやショートカットでも) や ADIF ファイルをここへドロップして指定できます</source>
        <translation>List1 criteria and transfer settings. Drop a HAMLOG folder (or a file or shortcut in it) or an ADIF file here to set it</translation>
    </message>
    <message>
        <source>List 1 に抽出条件を追加する</source>
        <translation>List 1: add first-QSO check</translation>
    </message>
    <message>
        <source>オンで、下の条件での交信記録が HAMLOG (または ADIF ファイル) にない局も List1 の対象にします (ファーストQSO局の抽出)</source>
        <translation>On: stations with no QSO in HAMLOG (or the ADIF file) under the conditions below are also wanted for List1 (first-QSO stations)</translation>
    </message>
    <message>
        <source>コールサインと道の駅を照合しない</source>
        <translation>Don&apos;t match call / roadside stn</translation>
    </message>
    <message>
        <source>CODE と併用: コールサインでなく地域コード (市郡区番号) で交信済みか調べます。道の駅コードのスポットは対象外です</source>
        <translation>With CODE: checks whether worked by location code (city, county or ward number) instead of call sign. Roadside station code spots are left out</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>オンで、HAMLOG の交信記録 No. が右の範囲にある交信だけを交信済みとみなします (ADIF ファイルには使いません)</source>
        <translation>On: only QSOs whose HAMLOG record No. lies in the range on the right count as worked (not used for ADIF files)</translation>
    </message>
    <message>
        <source>交信記録 No. の範囲の始め (9文字まで)</source>
        <translation>Start of the QSO record No. range (up to 9 characters)</translation>
    </message>
    <message>
        <source>～</source>
        <translation>-</translation>
    </message>
    <message>
        <source>交信記録 No. の範囲の終わり (9文字まで)</source>
        <translation>End of the QSO record No. range (up to 9 characters)</translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation>FREQ</translation>
    </message>
    <message>
        <source>オンで、同じバンドの交信だけを交信済みとみなします (新しいバンドならファーストQSO)</source>
        <translation>On: only QSOs on the same band count as worked (a new band is a first QSO)</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>オンで、同じモードの交信だけを交信済みとみなします</source>
        <translation>On: only QSOs in the same mode count as worked</translation>
    </message>
    <message>
        <source>CODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>オンで、同じ地域コードの交信だけを交信済みとみなします。道の駅コードは HAMLOG の「HAMLOG照合対象」の欄から探します</source>
        <translation>On: only QSOs with the same location code count as worked. Roadside station codes are looked for in the HAMLOG field chosen under &quot;Match in HAMLOG&quot;</translation>
    </message>
    <message>
        <source>MODE選択</source>
        <translation>Modes</translation>
    </message>
    <message>
        <source>SSB</source>
        <translation>SSB</translation>
    </message>
    <message>
        <source>オンで、モードが SSB のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation>On: spots in SSB mode are checked for a first QSO in List1</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>CW</translation>
    </message>
    <message>
        <source>オンで、モードが CW のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation>On: spots in CW mode are checked for a first QSO in List1</translation>
    </message>
    <message>
        <source>FM</source>
        <translation>FM</translation>
    </message>
    <message>
        <source>オンで、モードが FM のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation>On: spots in FM mode are checked for a first QSO in List1</translation>
    </message>
    <message>
        <source>AM</source>
        <translation>AM</translation>
    </message>
    <message>
        <source>オンで、モードが AM のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation>On: spots in AM mode are checked for a first QSO in List1</translation>
    </message>
    <message>
        <source>PSK</source>
        <translation>PSK</translation>
    </message>
    <message>
        <source>オンで、モードが PSK のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation>On: spots in PSK mode are checked for a first QSO in List1</translation>
    </message>
    <message>
        <source>RTTY</source>
        <translation>RTTY</translation>
    </message>
    <message>
        <source>オンで、モードが RTTY のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation>On: spots in RTTY mode are checked for a first QSO in List1</translation>
    </message>
    <message>
        <source>他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>オンで、SSB・CW・FM・AM・PSK・RTTY 以外のモード (USB、FT8 など) のスポットを List1 のファーストQSO判定の対象にします</source>
        <translation>On: spots in modes other than SSB, CW, FM, AM, PSK and RTTY (USB, FT8 and so on) are checked for a first QSO in List1</translation>
    </message>
    <message>
        <source>通知メールSubject追加文</source>
        <translation>Mail subject suffix</translation>
    </message>
    <message>
        <source>オンで、List1 にファーストQSO局があったとき、通知メールの件名に下の文を付け加えます</source>
        <translation>On: when List1 has a first-QSO station, the text below is added to the subject of the notification mail</translation>
    </message>
    <message>
        <source>通知メールの件名の末尾に付け加える文</source>
        <translation>Text added to the end of the notification mail subject</translation>
    </message>
    <message>
        <source>HAMLOGフォルダ</source>
        <translation>HAMLOG folder</translation>
    </message>
    <message>
        <source>List1 で使う HAMLOG のフォルダ (「参照」かドロップで指定)。交信済みの判定、転送先の HAMLOG の区別、道の駅の表に使います</source>
        <translation>HAMLOG folder used by List1 (set by &quot;Browse&quot; or by dropping). Used for the worked check, to tell which HAMLOG to transfer to, and for the roadside station table</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>HAMLOG のフォルダを選びます (hamlog.hdb・hamlog.mst・hamlog50.dll のあるフォルダ)</source>
        <translation>Choose the HAMLOG folder (the folder with hamlog.hdb, hamlog.mst and hamlog50.dll)</translation>
    </message>
    <message>
        <source>ADIF</source>
        <translation>ADIF</translation>
    </message>
    <message>
        <source>ADIFファイル (.adi) を指定すると、HAMLOGの代わりにこのファイルで交信済みか調べます</source>
        <translation>Give an ADIF file (.adi) to check worked stations in this file instead of HAMLOG</translation>
    </message>
    <message>
        <source>List1 の交信済み判定に使う ADIF ファイル (.adi)。空欄なら HAMLOG で判定します。ファイルの更新は1分ほどで反映されます</source>
        <translation>ADIF file (.adi) for the worked check of List1. If empty, HAMLOG is used. Changes to the file take effect within about a minute</translation>
    </message>
    <message>
        <source>ADIF ファイル (.adi) を選びます</source>
        <translation>Choose the ADIF file (.adi)</translation>
    </message>
    <message>
        <source>CODE欄</source>
        <translation>CODE fld</translation>
    </message>
    <message>
        <source>ADIF ファイルで地域コードが入っているフィールド名 (既定 CNTY)。CODE 条件に使います</source>
        <translation>Name of the ADIF field holding the location code (default CNTY). Used for the CODE condition</translation>
    </message>
    <message>
        <source>HAMLOGへ転送</source>
        <translation>Transfer to HAMLOG</translation>
    </message>
    <message>
        <source>オンで、List1 のスポットを HAMLOG の入力画面へ転送します (ログのダブルクリックや巡回リストから)</source>
        <translation>On: List1 spots are transferred to the HAMLOG input window (by double-clicking the log or from the patrol list)</translation>
    </message>
    <message>
        <source>同時にRIGをセット</source>
        <translation>Also set RIG</translation>
    </message>
    <message>
        <source>オンで、転送と同時に HAMLOG の Rig周波数設定キーでリグを合わせます (ｼｽﾃﾑ設定(1) でチェックしたバンドのみ。Rig直接制御中は送りません)</source>
        <translation>On: with the transfer, the rig is tuned by HAMLOG&apos;s rig frequency key (only on bands ticked on System (1); not sent while direct rig control is on)</translation>
    </message>
    <message>
        <source>List2</source>
        <translation>List2</translation>
    </message>
    <message>
        <source>List2 の抽出条件と転送の設定。HAMLOG のフォルダ (その中のファイルやショートカットでも) や ADIF ファイルをここへドロップして指定できます</source>
        <translation>List2 criteria and transfer settings. Drop a HAMLOG folder (or a file or shortcut in it) or an ADIF file here to set it</translation>
    </message>
    <message>
        <source>List 2 に抽出条件を追加する</source>
        <translation>List 2: add first-QSO check</translation>
    </message>
    <message>
        <source>オンで、下の条件での交信記録が HAMLOG (または ADIF ファイル) にない局も List2 の対象にします (ファーストQSO局の抽出)</source>
        <translation>On: stations with no QSO in HAMLOG (or the ADIF file) under the conditions below are also wanted for List2 (first-QSO stations)</translation>
    </message>
    <message>
        <source>オンで、モードが SSB のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation>On: spots in SSB mode are checked for a first QSO in List2</translation>
    </message>
    <message>
        <source>オンで、モードが CW のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation>On: spots in CW mode are checked for a first QSO in List2</translation>
    </message>
    <message>
        <source>オンで、モードが FM のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation>On: spots in FM mode are checked for a first QSO in List2</translation>
    </message>
    <message>
        <source>オンで、モードが AM のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation>On: spots in AM mode are checked for a first QSO in List2</translation>
    </message>
    <message>
        <source>オンで、モードが PSK のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation>On: spots in PSK mode are checked for a first QSO in List2</translation>
    </message>
    <message>
        <source>オンで、モードが RTTY のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation>On: spots in RTTY mode are checked for a first QSO in List2</translation>
    </message>
    <message>
        <source>オンで、SSB・CW・FM・AM・PSK・RTTY 以外のモード (USB、FT8 など) のスポットを List2 のファーストQSO判定の対象にします</source>
        <translation>On: spots in modes other than SSB, CW, FM, AM, PSK and RTTY (USB, FT8 and so on) are checked for a first QSO in List2</translation>
    </message>
    <message>
        <source>オンで、List2 にファーストQSO局があったとき、通知メールの件名に下の文を付け加えます</source>
        <translation>On: when List2 has a first-QSO station, the text below is added to the subject of the notification mail</translation>
    </message>
    <message>
        <source>List2 で使う HAMLOG のフォルダ (「参照」かドロップで指定)。交信済みの判定、転送先の HAMLOG の区別、道の駅の表に使います</source>
        <translation>HAMLOG folder used by List2 (set by &quot;Browse&quot; or by dropping). Used for the worked check, to tell which HAMLOG to transfer to, and for the roadside station table</translation>
    </message>
    <message>
        <source>List2 の交信済み判定に使う ADIF ファイル (.adi)。空欄なら HAMLOG で判定します。ファイルの更新は1分ほどで反映されます</source>
        <translation>ADIF file (.adi) for the worked check of List2. If empty, HAMLOG is used. Changes to the file take effect within about a minute</translation>
    </message>
    <message>
        <source>オンで、List2 のスポットを HAMLOG の入力画面へ転送します (ログのダブルクリックや巡回リストから)</source>
        <translation>On: List2 spots are transferred to the HAMLOG input window (by double-clicking the log or from the patrol list)</translation>
    </message>
    <message>
        <source>List3</source>
        <translation>List3</translation>
    </message>
    <message>
        <source>List3 の抽出条件と転送の設定。HAMLOG のフォルダ (その中のファイルやショートカットでも) や ADIF ファイルをここへドロップして指定できます</source>
        <translation>List3 criteria and transfer settings. Drop a HAMLOG folder (or a file or shortcut in it) or an ADIF file here to set it</translation>
    </message>
    <message>
        <source>List 3 に抽出条件を追加する</source>
        <translation>List 3: add first-QSO check</translation>
    </message>
    <message>
        <source>オンで、下の条件での交信記録が HAMLOG (または ADIF ファイル) にない局も List3 の対象にします (ファーストQSO局の抽出)</source>
        <translation>On: stations with no QSO in HAMLOG (or the ADIF file) under the conditions below are also wanted for List3 (first-QSO stations)</translation>
    </message>
    <message>
        <source>オンで、モードが SSB のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation>On: spots in SSB mode are checked for a first QSO in List3</translation>
    </message>
    <message>
        <source>オンで、モードが CW のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation>On: spots in CW mode are checked for a first QSO in List3</translation>
    </message>
    <message>
        <source>オンで、モードが FM のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation>On: spots in FM mode are checked for a first QSO in List3</translation>
    </message>
    <message>
        <source>オンで、モードが AM のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation>On: spots in AM mode are checked for a first QSO in List3</translation>
    </message>
    <message>
        <source>オンで、モードが PSK のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation>On: spots in PSK mode are checked for a first QSO in List3</translation>
    </message>
    <message>
        <source>オンで、モードが RTTY のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation>On: spots in RTTY mode are checked for a first QSO in List3</translation>
    </message>
    <message>
        <source>オンで、SSB・CW・FM・AM・PSK・RTTY 以外のモード (USB、FT8 など) のスポットを List3 のファーストQSO判定の対象にします</source>
        <translation>On: spots in modes other than SSB, CW, FM, AM, PSK and RTTY (USB, FT8 and so on) are checked for a first QSO in List3</translation>
    </message>
    <message>
        <source>オンで、List3 にファーストQSO局があったとき、通知メールの件名に下の文を付け加えます</source>
        <translation>On: when List3 has a first-QSO station, the text below is added to the subject of the notification mail</translation>
    </message>
    <message>
        <source>List3 で使う HAMLOG のフォルダ (「参照」かドロップで指定)。交信済みの判定、転送先の HAMLOG の区別、道の駅の表に使います</source>
        <translation>HAMLOG folder used by List3 (set by &quot;Browse&quot; or by dropping). Used for the worked check, to tell which HAMLOG to transfer to, and for the roadside station table</translation>
    </message>
    <message>
        <source>List3 の交信済み判定に使う ADIF ファイル (.adi)。空欄なら HAMLOG で判定します。ファイルの更新は1分ほどで反映されます</source>
        <translation>ADIF file (.adi) for the worked check of List3. If empty, HAMLOG is used. Changes to the file take effect within about a minute</translation>
    </message>
    <message>
        <source>オンで、List3 のスポットを HAMLOG の入力画面へ転送します (ログのダブルクリックや巡回リストから)</source>
        <translation>On: List3 spots are transferred to the HAMLOG input window (by double-clicking the log or from the patrol list)</translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ設定(1)</source>
        <translation>System (1)</translation>
    </message>
    <message>
        <source> 自動巡回設定 </source>
        <translation> Auto patrol </translation>
    </message>
    <message>
        <source>巡回リストの new の件数と時間経過の設定 (巡回リスト画面のメニューからも変えられます)</source>
        <translation>Number of new lines and age limit for the patrol lists (can also be changed from the patrol list window&apos;s menu)</translation>
    </message>
    <message>
        <source>ｎｅｗ</source>
        <translation>new</translation>
    </message>
    <message>
        <source>new がオンのとき、巡回リストに入れる最新のログの件数 (1〜200)</source>
        <translation>Number of newest log lines put into the patrol list while new is on (1-200)</translation>
    </message>
    <message>
        <source>件</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>時間経過設定</source>
        <translation>Age limit</translation>
    </message>
    <message>
        <source>オンで、右の時間より古いスポットは巡回リストにチェックなしで入ります</source>
        <translation>On: spots older than the time on the right enter the patrol list unticked</translation>
    </message>
    <message>
        <source>時間経過とみなす分数 (4文字まで、既定 180)</source>
        <translation>Minutes after which a spot counts as old (up to 4 characters, default 180)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source> HAMLOG Rig周波数設定を行うバンド設定 </source>
        <translation> Bands for HAMLOG rig freq setting </translation>
    </message>
    <message>
        <source>転送時に HAMLOG の Rig周波数設定キーを送るバンド。チェックのないバンドではリグを合わせず、巡回リストにもチェックなしで入ります</source>
        <translation>Bands for which HAMLOG&apos;s rig frequency key is sent on transfer. On unticked bands the rig is not tuned, and spots enter the patrol list unticked</translation>
    </message>
    <message>
        <source>135K</source>
        <translation>135K</translation>
    </message>
    <message>
        <source>1.9</source>
        <translation>1.9</translation>
    </message>
    <message>
        <source>3.5</source>
        <translation>3.5</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>18</source>
        <translation>18</translation>
    </message>
    <message>
        <source>21</source>
        <translation>21</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>28</source>
        <translation>28</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>144</source>
        <translation>144</translation>
    </message>
    <message>
        <source>430</source>
        <translation>430</translation>
    </message>
    <message>
        <source>1.2G</source>
        <translation>1.2G</translation>
    </message>
    <message>
        <source>List1 135K</source>
        <translation>List1 135K</translation>
    </message>
    <message>
        <source>List1 1.9</source>
        <translation>List1 1.9</translation>
    </message>
    <message>
        <source>List1 3.5</source>
        <translation>List1 3.5</translation>
    </message>
    <message>
        <source>List1 7</source>
        <translation>List1 7</translation>
    </message>
    <message>
        <source>List1 10</source>
        <translation>List1 10</translation>
    </message>
    <message>
        <source>List1 14</source>
        <translation>List1 14</translation>
    </message>
    <message>
        <source>List1 18</source>
        <translation>List1 18</translation>
    </message>
    <message>
        <source>List1 21</source>
        <translation>List1 21</translation>
    </message>
    <message>
        <source>List1 24</source>
        <translation>List1 24</translation>
    </message>
    <message>
        <source>List1 28</source>
        <translation>List1 28</translation>
    </message>
    <message>
        <source>List1 50</source>
        <translation>List1 50</translation>
    </message>
    <message>
        <source>List1 144</source>
        <translation>List1 144</translation>
    </message>
    <message>
        <source>List1 430</source>
        <translation>List1 430</translation>
    </message>
    <message>
        <source>List1 1.2G</source>
        <translation>List1 1.2G</translation>
    </message>
    <message>
        <source>List1 他</source>
        <translation>List1 Other</translation>
    </message>
    <message>
        <source>List2 135K</source>
        <translation>List2 135K</translation>
    </message>
    <message>
        <source>List2 1.9</source>
        <translation>List2 1.9</translation>
    </message>
    <message>
        <source>List2 3.5</source>
        <translation>List2 3.5</translation>
    </message>
    <message>
        <source>List2 7</source>
        <translation>List2 7</translation>
    </message>
    <message>
        <source>List2 10</source>
        <translation>List2 10</translation>
    </message>
    <message>
        <source>List2 14</source>
        <translation>List2 14</translation>
    </message>
    <message>
        <source>List2 18</source>
        <translation>List2 18</translation>
    </message>
    <message>
        <source>List2 21</source>
        <translation>List2 21</translation>
    </message>
    <message>
        <source>List2 24</source>
        <translation>List2 24</translation>
    </message>
    <message>
        <source>List2 28</source>
        <translation>List2 28</translation>
    </message>
    <message>
        <source>List2 50</source>
        <translation>List2 50</translation>
    </message>
    <message>
        <source>List2 144</source>
        <translation>List2 144</translation>
    </message>
    <message>
        <source>List2 430</source>
        <translation>List2 430</translation>
    </message>
    <message>
        <source>List2 1.2G</source>
        <translation>List2 1.2G</translation>
    </message>
    <message>
        <source>List2 他</source>
        <translation>List2 Other</translation>
    </message>
    <message>
        <source>List3 135K</source>
        <translation>List3 135K</translation>
    </message>
    <message>
        <source>List3 1.9</source>
        <translation>List3 1.9</translation>
    </message>
    <message>
        <source>List3 3.5</source>
        <translation>List3 3.5</translation>
    </message>
    <message>
        <source>List3 7</source>
        <translation>List3 7</translation>
    </message>
    <message>
        <source>List3 10</source>
        <translation>List3 10</translation>
    </message>
    <message>
        <source>List3 14</source>
        <translation>List3 14</translation>
    </message>
    <message>
        <source>List3 18</source>
        <translation>List3 18</translation>
    </message>
    <message>
        <source>List3 21</source>
        <translation>List3 21</translation>
    </message>
    <message>
        <source>List3 24</source>
        <translation>List3 24</translation>
    </message>
    <message>
        <source>List3 28</source>
        <translation>List3 28</translation>
    </message>
    <message>
        <source>List3 50</source>
        <translation>List3 50</translation>
    </message>
    <message>
        <source>List3 144</source>
        <translation>List3 144</translation>
    </message>
    <message>
        <source>List3 430</source>
        <translation>List3 430</translation>
    </message>
    <message>
        <source>List3 1.2G</source>
        <translation>List3 1.2G</translation>
    </message>
    <message>
        <source>List3 他</source>
        <translation>List3 Other</translation>
    </message>
    <message>
        <source> HAMLOG へ転送するModeの変換設定</source>
        <translation> Mode conversion for HAMLOG</translation>
    </message>
    <message>
        <source>HAMLOG へ転送するときのモード名の置き換え (リストごと)</source>
        <translation>Replacement of mode names when transferring to HAMLOG (per list)</translation>
    </message>
    <message>
        <source>List1 を HAMLOG へ転送するときのモードの置き換え。「モード=置き換え後」をカンマで区切って並べます (例 PSK=SSB,RTTY=SSB)</source>
        <translation>Mode replacement when List1 is transferred to HAMLOG: &quot;MODE=REPLACEMENT&quot; entries separated by commas (e.g. PSK=SSB,RTTY=SSB)</translation>
    </message>
    <message>
        <source>List2 を HAMLOG へ転送するときのモードの置き換え。「モード=置き換え後」をカンマで区切って並べます (例 PSK=SSB,RTTY=SSB)</source>
        <translation>Mode replacement when List2 is transferred to HAMLOG: &quot;MODE=REPLACEMENT&quot; entries separated by commas (e.g. PSK=SSB,RTTY=SSB)</translation>
    </message>
    <message>
        <source>List3 を HAMLOG へ転送するときのモードの置き換え。「モード=置き換え後」をカンマで区切って並べます (例 PSK=SSB,RTTY=SSB)</source>
        <translation>Mode replacement when List3 is transferred to HAMLOG: &quot;MODE=REPLACEMENT&quot; entries separated by commas (e.g. PSK=SSB,RTTY=SSB)</translation>
    </message>
    <message>
        <source> Rig直接制御 </source>
        <translation> Direct rig control </translation>
    </message>
    <message>
        <source>HAMLOG を通さず、転送時にリグの周波数とモードを直接設定します</source>
        <translation>Sets the rig&apos;s frequency and mode directly on transfer, without HAMLOG</translation>
    </message>
    <message>
        <source>する</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>オンで、転送時にリグへ直接周波数とモードを送ります (HAMLOG の Rig周波数設定キーは送りません)</source>
        <translation>On: frequency and mode are sent straight to the rig on transfer (HAMLOG&apos;s rig frequency key is not sent)</translation>
    </message>
    <message>
        <source>リグのコマンド形式。Hamlib は rigctld を通して制御します</source>
        <translation>The rig&apos;s command set. Hamlib controls the rig through rigctld</translation>
    </message>
    <message>
        <source>リグをつなぐシリアルポート (Linux では COM1 が /dev/ttyS0。設定ファイルの [RigDirect] Device=/dev/ttyUSB0 などが優先)</source>
        <translation>Serial port of the rig (on Linux COM1 is /dev/ttyS0; a Device=/dev/ttyUSB0 or the like in [RigDirect] of the settings file takes precedence)</translation>
    </message>
    <message>
        <source>COM1</source>
        <translation>COM1</translation>
    </message>
    <message>
        <source>COM2</source>
        <translation>COM2</translation>
    </message>
    <message>
        <source>COM3</source>
        <translation>COM3</translation>
    </message>
    <message>
        <source>COM4</source>
        <translation>COM4</translation>
    </message>
    <message>
        <source>COM5</source>
        <translation>COM5</translation>
    </message>
    <message>
        <source>COM6</source>
        <translation>COM6</translation>
    </message>
    <message>
        <source>COM7</source>
        <translation>COM7</translation>
    </message>
    <message>
        <source>COM8</source>
        <translation>COM8</translation>
    </message>
    <message>
        <source>COM9</source>
        <translation>COM9</translation>
    </message>
    <message>
        <source>COM10</source>
        <translation>COM10</translation>
    </message>
    <message>
        <source>COM11</source>
        <translation>COM11</translation>
    </message>
    <message>
        <source>COM12</source>
        <translation>COM12</translation>
    </message>
    <message>
        <source>COM13</source>
        <translation>COM13</translation>
    </message>
    <message>
        <source>COM14</source>
        <translation>COM14</translation>
    </message>
    <message>
        <source>COM15</source>
        <translation>COM15</translation>
    </message>
    <message>
        <source>COM16</source>
        <translation>COM16</translation>
    </message>
    <message>
        <source>COM17</source>
        <translation>COM17</translation>
    </message>
    <message>
        <source>COM18</source>
        <translation>COM18</translation>
    </message>
    <message>
        <source>COM19</source>
        <translation>COM19</translation>
    </message>
    <message>
        <source>COM20</source>
        <translation>COM20</translation>
    </message>
    <message>
        <source>COM21</source>
        <translation>COM21</translation>
    </message>
    <message>
        <source>COM22</source>
        <translation>COM22</translation>
    </message>
    <message>
        <source>COM23</source>
        <translation>COM23</translation>
    </message>
    <message>
        <source>COM24</source>
        <translation>COM24</translation>
    </message>
    <message>
        <source>COM25</source>
        <translation>COM25</translation>
    </message>
    <message>
        <source>COM26</source>
        <translation>COM26</translation>
    </message>
    <message>
        <source>COM27</source>
        <translation>COM27</translation>
    </message>
    <message>
        <source>COM28</source>
        <translation>COM28</translation>
    </message>
    <message>
        <source>COM29</source>
        <translation>COM29</translation>
    </message>
    <message>
        <source>COM30</source>
        <translation>COM30</translation>
    </message>
    <message>
        <source>シリアルポートの通信速度</source>
        <translation>Serial port speed</translation>
    </message>
    <message>
        <source>4800bps</source>
        <translation>4800bps</translation>
    </message>
    <message>
        <source>9600bps</source>
        <translation>9600bps</translation>
    </message>
    <message>
        <source>19200bps</source>
        <translation>19200bps</translation>
    </message>
    <message>
        <source>38400bps</source>
        <translation>38400bps</translation>
    </message>
    <message>
        <source>ICOM RIG</source>
        <translation>ICOM RIG</translation>
    </message>
    <message>
        <source>リグの CI-V アドレス (16進2桁、既定 6E。FD・FE は使えません)</source>
        <translation>The rig&apos;s CI-V address (2 hex digits, default 6E; FD and FE cannot be used)</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>パソコン側の CI-V アドレス (16進2桁、既定 50。FD・FE は使えません)</source>
        <translation>The PC&apos;s CI-V address (2 hex digits, default 50; FD and FE cannot be used)</translation>
    </message>
    <message>
        <source>Kelvane IC-7600 CW contorol経由で制御</source>
        <translation>Control via Kelvane IC-7600 CW contorol</translation>
    </message>
    <message>
        <source>オンで、ICOM の CI-V コマンドをシリアルポートでなく Kelvane へ UDP で送ります (送り先は ｼｽﾃﾑ設定(2) の IP・Port)</source>
        <translation>On: ICOM CI-V commands are sent to Kelvane by UDP instead of the serial port (to the IP and Port on System (2))</translation>
    </message>
    <message>
        <source>Hamlib rigctld</source>
        <translation>Hamlib rigctld</translation>
    </message>
    <message>
        <source>rigctld のホスト名または IP アドレス (既定 127.0.0.1)。コマンド形式が Hamlib のときに使います</source>
        <translation>Host name or IP address of rigctld (default 127.0.0.1). Used when the command set is Hamlib</translation>
    </message>
    <message>
        <source>ポート</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>rigctld のポート番号 (1〜65535、既定 4532)</source>
        <translation>Port number of rigctld (1-65535, default 4532)</translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ設定(2)</source>
        <translation>System (2)</translation>
    </message>
    <message>
        <source> HAMLOG 道の駅の設定 </source>
        <translation> HAMLOG roadside stations </translation>
    </message>
    <message>
        <source>道の駅 (地域コードが「県名-番号」) のスポットの照合と転送の設定</source>
        <translation>Matching and transfer of roadside station spots (location code &quot;prefecture-number&quot;)</translation>
    </message>
    <message>
        <source>HAMLOG照合対象 </source>
        <translation>Match in HAMLOG </translation>
    </message>
    <message>
        <source>CODE 条件で、道の駅コードを HAMLOG の交信記録のどの欄から探すか</source>
        <translation>Which field of the HAMLOG QSO records the CODE condition searches for roadside station codes</translation>
    </message>
    <message>
        <source>Remarks1</source>
        <translation>Remarks1</translation>
    </message>
    <message>
        <source>道の駅コードを Remarks1 から探します</source>
        <translation>Look for roadside station codes in Remarks1</translation>
    </message>
    <message>
        <source>Remarks2</source>
        <translation>Remarks2</translation>
    </message>
    <message>
        <source>道の駅コードを Remarks2 から探します</source>
        <translation>Look for roadside station codes in Remarks2</translation>
    </message>
    <message>
        <source>両方</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>道の駅コードを Remarks1 と Remarks2 の両方から探します</source>
        <translation>Look for roadside station codes in both Remarks1 and Remarks2</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>道の駅コードは照合しません (道の駅のスポットは CODE 条件を満たすものとします)</source>
        <translation>Roadside station codes are not matched (roadside station spots are taken to meet the CODE condition)</translation>
    </message>
    <message>
        <source>転送先</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>転送時に道の駅名を書き込む HAMLOG の欄</source>
        <translation>HAMLOG field the roadside station name is written to on transfer</translation>
    </message>
    <message>
        <source>道の駅名を Remarks1 へ転送します</source>
        <translation>Transfer the roadside station name to Remarks1</translation>
    </message>
    <message>
        <source>道の駅名を Remarks2 へ転送します</source>
        <translation>Transfer the roadside station name to Remarks2</translation>
    </message>
    <message>
        <source>道の駅名は転送しません</source>
        <translation>Do not transfer the roadside station name</translation>
    </message>
    <message>
        <source>「道の駅 」先頭付加</source>
        <translation>Prefix &quot;道の駅 &quot;</translation>
    </message>
    <message>
        <source>オンで、転送する道の駅名の先頭に「道の駅 」を付けます</source>
        <translation>On: &quot;道の駅 &quot; (&quot;roadside station&quot;) is put in front of the transferred roadside station name</translation>
    </message>
    <message>
        <source> HAMLOG Remarks (Comments) の転送設定 </source>
        <translation> HAMLOG Remarks (Comments) transfer </translation>
    </message>
    <message>
        <source>スポットのコメント (RMKS の列) を HAMLOG のどの欄へ転送するか</source>
        <translation>Which HAMLOG field the spot&apos;s comment (the RMKS column) is transferred to</translation>
    </message>
    <message>
        <source>コメントを Remarks1 へ転送します</source>
        <translation>Transfer the comment to Remarks1</translation>
    </message>
    <message>
        <source>コメントを Remarks2 へ転送します</source>
        <translation>Transfer the comment to Remarks2</translation>
    </message>
    <message>
        <source>コメントは転送しません</source>
        <translation>Do not transfer the comment</translation>
    </message>
    <message>
        <source> HAMLOG Rigの周波数設定 キー割当</source>
        <translation> HAMLOG rig frequency key</translation>
    </message>
    <message>
        <source>HAMLOG で Rig の周波数設定に割り当てたキー。HAMLOG の設定と同じにしてください</source>
        <translation>The key assigned in HAMLOG to the rig frequency setting. Make it the same as in HAMLOG&apos;s settings</translation>
    </message>
    <message>
        <source>CTRL</source>
        <translation>CTRL</translation>
    </message>
    <message>
        <source>オンで、Rig周波数設定キーと一緒に CTRL を押します</source>
        <translation>On: CTRL is held with the rig frequency key</translation>
    </message>
    <message>
        <source>SHIFT</source>
        <translation>SHIFT</translation>
    </message>
    <message>
        <source>オンで、Rig周波数設定キーと一緒に SHIFT を押します</source>
        <translation>On: SHIFT is held with the rig frequency key</translation>
    </message>
    <message>
        <source>ALT</source>
        <translation>ALT</translation>
    </message>
    <message>
        <source>オンで、Rig周波数設定キーと一緒に ALT を押します</source>
        <translation>On: ALT is held with the rig frequency key</translation>
    </message>
    <message>
        <source>HAMLOG の Rig周波数設定キー (既定 HOME)</source>
        <translation>HAMLOG&apos;s rig frequency key (default HOME)</translation>
    </message>
    <message>
        <source> HAMLOGまたはKelvaneへ転送した後の動作設定  ( 巡回転送リスト画面が非表示のとき ） </source>
        <translation> After a transfer to HAMLOG or Kelvane  ( patrol list window hidden ) </translation>
    </message>
    <message>
        <source>転送した後のフォーカスとマウス (巡回リスト画面が表示されているときは元の画面に戻ります)</source>
        <translation>Focus and mouse after a transfer (while a patrol list window is shown, the original window gets the focus back)</translation>
    </message>
    <message>
        <source>HAMLOGまたはKelvaneにフォーカス</source>
        <translation>Focus HAMLOG or Kelvane</translation>
    </message>
    <message>
        <source>オンで、転送後に HAMLOG (または Kelvane) を前面にします。オフなら元の画面に戻ります</source>
        <translation>On: HAMLOG (or Kelvane) comes to the front after a transfer. Off: the original window gets the focus back</translation>
    </message>
    <message>
        <source>同時にマウスを移動</source>
        <translation>Move the mouse too</translation>
    </message>
    <message>
        <source>オンで、マウスポインタも HAMLOG (または Kelvane) の画面へ移します</source>
        <translation>On: the mouse pointer moves to the HAMLOG (or Kelvane) window as well</translation>
    </message>
    <message>
        <source> HAMLOGへ転送する列設定 （ Mode2・Log一覧 スペース区切りの列位置 ) </source>
        <translation> Columns for HAMLOG transfer ( Mode2 log list, space-separated ) </translation>
    </message>
    <message>
        <source>整列表示 (Mode2) のログの行で、スペースで区切った何列目がその項目か</source>
        <translation>Which space-separated column of a log line in the aligned view (Mode2) holds each item</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>日付の列番号 (1〜20)。巡回リストの時間経過の判定に使います</source>
        <translation>Column number of the date (1-20). Used for the patrol list&apos;s age check</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>時刻の列番号 (1〜20)。巡回リストの時間経過の判定に使います</source>
        <translation>Column number of the time (1-20). Used for the patrol list&apos;s age check</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>CALL</translation>
    </message>
    <message>
        <source>コールサインの列番号 (1〜20、空欄なら転送しません)</source>
        <translation>Column number of the call sign (1-20; empty: not transferred)</translation>
    </message>
    <message>
        <source>周波数 (kHz) の列番号 (1〜20、空欄なら転送しません)。巡回リストのバンドの判定にも使います</source>
        <translation>Column number of the frequency in kHz (1-20; empty: not transferred). Also used for the patrol list&apos;s band check</translation>
    </message>
    <message>
        <source>モードの列番号 (1〜20、空欄なら転送しません)</source>
        <translation>Column number of the mode (1-20; empty: not transferred)</translation>
    </message>
    <message>
        <source>地域コードの列番号 (1〜20、空欄なら転送しません)</source>
        <translation>Column number of the location code (1-20; empty: not transferred)</translation>
    </message>
    <message>
        <source>QTH</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>QTH の列番号 (1〜20、空欄なら転送しません)。都・道・府・県・市を含む漢字の QTH だけが転送されます</source>
        <translation>Column number of the QTH (1-20; empty: not transferred). Only a kanji QTH that names a prefecture or city (-to, -do, -fu, -ken, -shi) is transferred</translation>
    </message>
    <message>
        <source>RMKS</source>
        <translation>RMKS</translation>
    </message>
    <message>
        <source>コメントの列番号 (2〜20、空欄なら転送しません)</source>
        <translation>Column number of the comment (2-20; empty: not transferred)</translation>
    </message>
    <message>
        <source> Http：定義文 $#xx</source>
        <translation> Http: slots $#xx</translation>
    </message>
    <message>
        <source>抽出条件文 (Http:) の $#01〜$#20 のうち、各項目が入る抽出文字列番号</source>
        <translation>Which slot of $#01-$#20 in the extraction template (Http:) holds each item</translation>
    </message>
    <message>
        <source>日付が入る抽出文字列番号 (1〜20、範囲外は 02)</source>
        <translation>Slot number of the date (1-20; out of range: 02)</translation>
    </message>
    <message>
        <source>時刻が入る抽出文字列番号 (1〜20、範囲外は 03)</source>
        <translation>Slot number of the time (1-20; out of range: 03)</translation>
    </message>
    <message>
        <source>コールサインが入る抽出文字列番号 (1〜20、範囲外は 04)。ファーストQSOの判定に使います</source>
        <translation>Slot number of the call sign (1-20; out of range: 04). Used for the first-QSO check</translation>
    </message>
    <message>
        <source>周波数 (kHz) が入る抽出文字列番号 (1〜20、範囲外は 05)。ファーストQSOの判定に使います</source>
        <translation>Slot number of the frequency in kHz (1-20; out of range: 05). Used for the first-QSO check</translation>
    </message>
    <message>
        <source>モードが入る抽出文字列番号 (1〜20、範囲外は 06)。ファーストQSOの判定に使います</source>
        <translation>Slot number of the mode (1-20; out of range: 06). Used for the first-QSO check</translation>
    </message>
    <message>
        <source>地域コードが入る抽出文字列番号 (1〜20、範囲外は 07)。ファーストQSOの判定に使います</source>
        <translation>Slot number of the location code (1-20; out of range: 07). Used for the first-QSO check</translation>
    </message>
    <message>
        <source>QTH (地名) が入る抽出文字列番号 (1〜20、範囲外は 08)</source>
        <translation>Slot number of the QTH (place name) (1-20; out of range: 08)</translation>
    </message>
    <message>
        <source>コメントが入る抽出文字列番号 (1〜20、範囲外は 10)</source>
        <translation>Slot number of the comment (1-20; out of range: 10)</translation>
    </message>
    <message>
        <source> HAMLOGへ転送時にKelvaneへ同時転送</source>
        <translation> Also to Kelvane on HAMLOG transfer</translation>
    </message>
    <message>
        <source>HAMLOG へ転送するとき、Kelvane にも UDP で送る項目と送り先</source>
        <translation>What is also sent to Kelvane by UDP on a transfer to HAMLOG, and where to</translation>
    </message>
    <message>
        <source>オンで、コールサインを Kelvane へ送ります</source>
        <translation>On: the call sign is sent to Kelvane</translation>
    </message>
    <message>
        <source>オンで、地域コードを Kelvane へ送ります (道の駅は HAMLOG 用のコード)</source>
        <translation>On: the location code is sent to Kelvane (for a roadside station, HAMLOG&apos;s code)</translation>
    </message>
    <message>
        <source>オンで、QTH を Kelvane へ送ります</source>
        <translation>On: the QTH is sent to Kelvane</translation>
    </message>
    <message>
        <source>CW以外クリア</source>
        <translation>Clear non-CW</translation>
    </message>
    <message>
        <source>オンで、CW 以外のスポットを転送するとき Kelvane の入力をクリアします</source>
        <translation>On: Kelvane&apos;s input is cleared when a spot other than CW is transferred</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Kelvane の IP アドレス (既定 127.0.0.1、空欄なら送りません)</source>
        <translation>Kelvane&apos;s IP address (default 127.0.0.1; empty: nothing is sent)</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Kelvane の UDP ポート番号 (既定 10001、1〜65535 以外なら送りません)</source>
        <translation>Kelvane&apos;s UDP port number (default 10001; outside 1-65535 nothing is sent)</translation>
    </message>
    <message>
        <source>使用説明</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>① 各設定内容はこの画面を閉じメイン画面へ戻るときに有効になります。</source>
        <translation>1. Settings take effect when you close this window and return to the main window.</translation>
    </message>
    <message>
        <source>② 各項目の説明はマウスカーソル下のヒント表示をご参照ください。</source>
        <translation>2. Hover over an item to see a hint explaining it.</translation>
    </message>
    <message>
        <source>③ 起動中の HAMLOG とデータベースを共有するには、HAMLOG の共有オープンの設定をオンにして HAMLOG を再起動してください。</source>
        <translation>3. To share the database with a running HAMLOG, turn on HAMLOG&apos;s shared-open setting and restart HAMLOG.</translation>
    </message>
    <message>
        <source>④ 転送を使うときは、HAMLOG の「確定後にリグから周波数とモードを取得しない」設定をオンにしてください。</source>
        <translation>4. To use transfers, turn on the HAMLOG setting &quot;do not get frequency and mode from the rig after confirming&quot;.</translation>
    </message>
    <message>
        <source>クラスター</source>
        <translation>Cluster</translation>
    </message>
    <message>
        <source> クラスター1 </source>
        <translation> Cluster 1 </translation>
    </message>
    <message>
        <source>接続する</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>このクラスター (DXクラスター / スキマー) に telnet で接続し、スポットを受信します</source>
        <translation>Connect to this cluster (DX cluster / skimmer) by telnet and receive its spots</translation>
    </message>
    <message>
        <source>ホスト</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>クラスターのホスト名または IP アドレス</source>
        <translation>Host name or IP address of the cluster</translation>
    </message>
    <message>
        <source>クラスターのポート番号 (1〜65535)</source>
        <translation>Port number of the cluster (1-65535)</translation>
    </message>
    <message>
        <source>コールサイン</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>ログインに使うコールサイン</source>
        <translation>Call sign used to log in</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>求められたときだけ送るパスワード (不要なら空欄)</source>
        <translation>Password, sent only when asked for (leave empty if not needed)</translation>
    </message>
    <message>
        <source>判定リスト</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>このクラスターのスポットを List1 で判定します</source>
        <translation>Check this cluster&apos;s spots with List1</translation>
    </message>
    <message>
        <source>このクラスターのスポットを List2 で判定します</source>
        <translation>Check this cluster&apos;s spots with List2</translation>
    </message>
    <message>
        <source>このクラスターのスポットを List3 で判定します</source>
        <translation>Check this cluster&apos;s spots with List3</translation>
    </message>
    <message>
        <source>最小S/N(dB)</source>
        <translation>Min S/N(dB)</translation>
    </message>
    <message>
        <source>スキマーのスポットはこの S/N (dB) 未満を無視します</source>
        <translation>Skimmer spots below this S/N (dB) are ignored</translation>
    </message>
    <message>
        <source> クラスター2 </source>
        <translation> Cluster 2 </translation>
    </message>
    <message>
        <source>同じ局・バンド・モードの再通知を抑える時間 (分)</source>
        <translation>Ignore repeats of same call/band/mode (min)</translation>
    </message>
    <message>
        <source>この時間内に同じコールサイン・バンド・モードで再び現れたスポットは新規として通知しません (0 で抑制なし)。Webページのスポットにも適用されます</source>
        <translation>A spot seen again with the same call sign, band and mode within this time is not alerted as new (0: no limit). Also applies to spots from web pages</translation>
    </message>
    <message>
        <source>表示言語：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>画面の言語。自動はシステムの言語に従います（日本語以外は英語）</source>
        <translation>The language of the windows. Automatic follows the system&apos;s language (English for any but Japanese)</translation>
    </message>
    <message>
        <source>自動（システムの言語）</source>
        <translation>Automatic (system language)</translation>
    </message>
    <message>
        <source>次回の起動から有効になります。</source>
        <translation>Takes effect at the next start.</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>Notify</translation>
    </message>
    <message>
        <source> デスクトップ通知 </source>
        <translation> Desktop notification </translation>
    </message>
    <message>
        <source>新しいスポットをデスクトップに通知する</source>
        <translation>Notify new spots on the desktop</translation>
    </message>
    <message>
        <source>新しい対象スポットをデスクトップの通知で知らせます。通知の「転送」でダブルクリックと同じ転送をし、通知のクリックでこの画面を前に出します</source>
        <translation>Tells new wanted spots in a desktop notification. Its &quot;Transfer&quot; transfers the spot as a double-click does; a click on it brings this window to the front</translation>
    </message>
    <message>
        <source>間隔 (秒)</source>
        <translation>Interval (s)</translation>
    </message>
    <message>
        <source>この秒数に1回まで。その間の新しいスポットはまとめて次の回に</source>
        <translation>At most once every so many seconds; new spots in between go together in the next one</translation>
    </message>
    <message>
        <source>テスト</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>テストの通知を出します</source>
        <translation>Shows a test notification</translation>
    </message>
    <message>
        <source> プッシュ通知 (HTTP) </source>
        <translation> Push (HTTP) </translation>
    </message>
    <message>
        <source>新しいスポットを HTTP でプッシュ送信する</source>
        <translation>Push new spots over HTTP</translation>
    </message>
    <message>
        <source>新しい対象スポットを URL へ POST します (スマートフォンへのプッシュ、チャットへの中継など)</source>
        <translation>POSTs new wanted spots to the URL (a push to your phone, a bridge to a chat, ...)</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>送り先 (http:// または https://)。ntfy なら https://サーバー/トピック</source>
        <translation>Where to (http:// or https://). For ntfy: https://server/topic</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>ntfy: 本文がテキスト、Title・Priority・Tags・Click ヘッダー付き。JSON: まとめた新スポットの項目を持つオブジェクト</source>
        <translation>ntfy: the text as body, with Title, Priority, Tags and Click headers. JSON: one object with the fields of the spots pushed together</translation>
    </message>
    <message>
        <source>トークン</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Authorization: Bearer で送るトークン (不要なら空欄)。設定ファイルには保護して保存します</source>
        <translation>Token sent as Authorization: Bearer (empty if none). Stored protected in the settings file</translation>
    </message>
    <message>
        <source>テストのプッシュを送ります</source>
        <translation>Sends a test push</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Tarnwick  メール送信ステータス</source>
        <translation>Tarnwick  Mail status</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source> Tarnwick v3.04 巡回転送リスト </source>
        <translation> Tarnwick v3.04 Patrol list </translation>
    </message>
    <message>
        <source>巡回</source>
        <translation>Patrol</translation>
    </message>
    <message>
        <source>チェックで巡回転送を開始します</source>
        <translation>Tick to start the patrol transfer</translation>
    </message>
    <message>
        <source>ワッチ時間（秒）</source>
        <translation>Watch time (seconds)</translation>
    </message>
    <message>
        <source>▼</source>
        <translation>▼</translation>
    </message>
    <message>
        <source>次の行へ</source>
        <translation>Next row</translation>
    </message>
    <message>
        <source>▲</source>
        <translation>▲</translation>
    </message>
    <message>
        <source>前の行へ</source>
        <translation>Previous row</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>再セット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>時間経過とバンドで全行のチェックを付け直します</source>
        <translation>Re-tick all rows by age and band</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>3秒毎に再セット</source>
        <translation>Reset every 3 seconds</translation>
    </message>
    <message>
        <source>全解除</source>
        <translation>Untick</translation>
    </message>
    <message>
        <source>全削除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>new</source>
        <translation>new</translation>
    </message>
    <message>
        <source>新着の行で巡回リストを置き換えます</source>
        <translation>Replace the patrol list with the newest lines</translation>
    </message>
    <message>
        <source>全巡回解除</source>
        <translation>Stop all</translation>
    </message>
    <message>
        <source>最前面</source>
        <translation>On top</translation>
    </message>
</context>
<context>
    <name>TransferRunner</name>
    <message>
        <source>HAMLOG 転送: このシステムには HAMLOG の入力画面がありません</source>
        <translation>HAMLOG transfer: this system has no HAMLOG input window</translation>
    </message>
</context>
<context>
    <name>tarnwick::Application</name>
    <message>
        <source>新しいバージョンのＤＬＬを使用してください</source>
        <translation>Please use a newer version of the DLL</translation>
    </message>
    <message>
        <source>ADIF ログを読めません: %1 (%2)</source>
        <translation>Cannot read the ADIF log: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>tarnwick::SoundFileDialog</name>
    <message>
        <source>WAVファイル (*.wav)</source>
        <translation>Wave files (*.wav)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>tarnwick::SpotListModel</name>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>コール</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>周波数</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>バンド</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>取得元</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>スポッター</source>
        <translation>Spotter</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Verdict</translation>
    </message>
</context>
<context>
    <name>tarnwick::TForm1</name>
    <message>
        <source>(C) Tarnwick 開発チーム  本ソフトは hamlog50.dll を使用しています</source>
        <translation>(C) Tarnwick developers  This program uses hamlog50.dll</translation>
    </message>
    <message>
        <source>待ち受け</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>接続受付</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>接続</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>切断</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>受信</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>送信</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>%1 はWebブラウザで開けません（http と https のアドレスだけを開きます）</source>
        <translation>%1 cannot be opened in the web browser (only http and https addresses are opened)</translation>
    </message>
    <message>
        <source>%1 を開けません（Webブラウザが見つからないか、起動できません）</source>
        <translation>Cannot open %1 (no web browser was found, or it cannot be started)</translation>
    </message>
    <message>
        <source>コピー   (&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>すべて選択   (&amp;A)</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>巡回リストを置換     (&amp;1)</source>
        <translation>Replace the patrol list     (&amp;1)</translation>
    </message>
    <message>
        <source>巡回リストに追加     (&amp;2)</source>
        <translation>Add to the patrol list     (&amp;2)</translation>
    </message>
    <message>
        <source>new (件置換)   (&amp;N)</source>
        <translation>Replace with &amp;new</translation>
    </message>
    <message>
        <source>スポット一覧...   (&amp;S)</source>
        <translation>&amp;Spot list...</translation>
    </message>
    <message>
        <source>newで置換 (%1件)  (&amp;N)</source>
        <translation>Replace with &amp;new (%1 lines)</translation>
    </message>
</context>
<context>
    <name>tarnwick::TForm2</name>
    <message>
        <source>フォルダを指定して下さい。</source>
        <translation>Choose the folder</translation>
    </message>
    <message>
        <source>ADIFファイル (*.adi *.ADI)</source>
        <translation>ADIF files (*.adi *.ADI)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>ADIFファイルを指定して下さい。</source>
        <translation>Choose the ADIF file</translation>
    </message>
</context>
<context>
    <name>tarnwick::TForm4</name>
    <message>
        <source> Tarnwick v3.04 巡回転送リスト [ %1 ]</source>
        <translation> Tarnwick v3.04 Patrol list [ %1 ]</translation>
    </message>
    <message>
        <source>ﾏｰｸ &amp;&amp; ｽｷｯﾌﾟ</source>
        <translation>Mark &amp;&amp; skip</translation>
    </message>
    <message>
        <source>再セット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>全削除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>選択行削除</source>
        <translation>Delete selected rows</translation>
    </message>
    <message>
        <source>選択行転送</source>
        <translation>Transfer selected row</translation>
    </message>
    <message>
        <source>全チェック</source>
        <translation>Tick all</translation>
    </message>
    <message>
        <source>全解除</source>
        <translation>Untick</translation>
    </message>
    <message>
        <source>巡回</source>
        <translation>Patrol</translation>
    </message>
    <message>
        <source>全巡回解除</source>
        <translation>Stop all</translation>
    </message>
    <message>
        <source>新着 ON</source>
        <translation>New ON</translation>
    </message>
    <message>
        <source>新着 OFF</source>
        <translation>New OFF</translation>
    </message>
    <message>
        <source>▼▲123ワッチ</source>
        <translation>▼▲123 watch</translation>
    </message>
    <message>
        <source>ワッチ(秒)</source>
        <translation>Watch (s)</translation>
    </message>
    <message>
        <source>1～10秒</source>
        <translation>1-10 s</translation>
    </message>
    <message>
        <source>11～20秒</source>
        <translation>11-20 s</translation>
    </message>
    <message>
        <source>21～30秒</source>
        <translation>21-30 s</translation>
    </message>
    <message>
        <source>40秒 ～</source>
        <translation>40 s and up</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>最前面</source>
        <translation>On top</translation>
    </message>
    <message>
        <source>自動巡回設定</source>
        <translation>Auto patrol</translation>
    </message>
    <message>
        <source>LogALL new</source>
        <translation>LogALL new</translation>
    </message>
    <message>
        <source>%1件</source>
        <translation>%1 lines</translation>
    </message>
    <message>
        <source>時間経過設定</source>
        <translation>Age limit</translation>
    </message>
    <message>
        <source>%1分</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>有効</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>メイン画面操作</source>
        <translation>Main window</translation>
    </message>
    <message>
        <source>手動アクセス</source>
        <translation>Manual access</translation>
    </message>
    <message>
        <source>CLR</source>
        <translation>CLR</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>ワッチ(%1秒)</source>
        <translation>Watch (%1 s)</translation>
    </message>
    <message>
        <source>LogALL new (%1件)</source>
        <translation>LogALL new (%1 lines)</translation>
    </message>
    <message>
        <source>時間経過設定(%1分)</source>
        <translation>Age limit (%1 min)</translation>
    </message>
</context>
<context>
    <name>tarnwick::TSpotListForm</name>
    <message>
        <source>スポット一覧</source>
        <translation>Spot list</translation>
    </message>
    <message>
        <source>コール・文字で絞り込み</source>
        <translation>Filter by call or text</translation>
    </message>
    <message>
        <source>全バンド</source>
        <translation>All bands</translation>
    </message>
    <message>
        <source>全モード</source>
        <translation>All modes</translation>
    </message>
    <message>
        <source>全取得元</source>
        <translation>All sources</translation>
    </message>
    <message>
        <source>ログのみ</source>
        <translation>Logged only</translation>
    </message>
    <message>
        <source>巡回リストを置換     (&amp;1)</source>
        <translation>Replace the patrol list     (&amp;1)</translation>
    </message>
    <message>
        <source>巡回リストに追加     (&amp;2)</source>
        <translation>Add to the patrol list     (&amp;2)</translation>
    </message>
</context>
<context>
    <name>tarnwick::TrayDesktopNotifier</name>
    <message>
        <source>通知領域がありません</source>
        <translation>No notification area</translation>
    </message>
    <message>
        <source>通知領域がメッセージを表示できません</source>
        <translation>The notification area cannot show messages</translation>
    </message>
</context>
</TS>
