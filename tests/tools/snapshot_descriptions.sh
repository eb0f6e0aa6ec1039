#!/usr/bin/env bash
# nuv_snapshot on description files: the demo's own description renders byte for byte as the
# registered form, the same script played on both; --check prints every error in the
# compiler form, FILE:LINE:COLUMN: MESSAGE, and says by its exit code whether there was one.
#   snapshot_descriptions.sh NUV_SNAPSHOT REPOSITORY OUTPUT_DIR
set -u
snap=$1 root=$2 out=$3
failures=0
expect() {  # expect WHAT GOT WANTED
  if [[ "$2" == "$3" ]]; then
    echo "ok    $1"
  else
    echo "FAIL  $1"
    echo "  got:      ${2//$'\n'/$'\n            '}"
    echo "  expected: ${3//$'\n'/$'\n            '}"
    failures=$((failures + 1))
  fi
}
rm -rf "$out" && mkdir -p "$out/form" "$out/file"

script=$root/scripts/demo-renders.txt
"$snap" --form TfrmMain --out "$out/form/start.png" --script "$script" > /dev/null
expect "the registered form renders" "$?" 0
"$snap" --description "$root/demo/main.lfm" --out "$out/file/start.png" --script "$script" \
  > /dev/null 2> "$out/file.err"
expect "the demo's description renders" "$?" 0
expect "with nothing to note" "$(cat "$out/file.err")" ""
count=0
for image in "$out"/form/*.png; do
  name=$(basename "$image")
  cmp -s "$image" "$out/file/$name"
  expect "$name: the same bytes from the description as from the registered form" "$?" 0
  count=$((count + 1))
done
expect "start-up and every snap of the script compared" "$((count > 1))" 1

"$snap" --check "$root/demo/main.lfm" > "$out/check.txt"
expect "--check of the demo's description: exit 0" "$?" 0
expect "and says ok" "$(cat "$out/check.txt")" "$root/demo/main.lfm: ok"

broken=$out/broken.lfm
printf '%s\n' "object Form1: TForm1" "  Colour = clRed" "  object B: TNuvButton" \
  "    Caption = 12" "    OnClick = BClick" "  end" "  object T: TNoSuchThing" "  end" "end" > "$broken"
"$snap" --check "$broken" > "$out/broken.txt"
expect "--check of a broken description: exit 1" "$?" 1
expect "every error and note, in the compiler form" "$(cat "$out/broken.txt")" \
"$broken:1:15: note: TForm1 is not a class of this program: checked as a TForm
$broken:5:15: note: OnClick = BClick is left unbound: this program has no method BClick to bind it to (its form class is not linked in)
$broken:2:3: unknown property Colour of TForm
$broken:4:15: string expected for Caption
$broken:7:13: unknown class TNoSuchThing (not registered: call Nuv::RegisterAllClasses() before reading descriptions, or Nuv::RegisterClass(TNoSuchThing::StaticClassInfo()) for a class of your own)"
"$snap" --description "$broken" --out "$out/broken.png" > /dev/null 2> "$out/broken.err"
expect "--description of it: exit 1" "$?" 1
expect "with its first error" "$(cat "$out/broken.err")" "$broken:2:3: unknown property Colour of TForm"

other=$out/other.lfm
printf '%s\n' "object Form1: TForm1" "  Width = 120" "  Height = 80" "  OnCreate = FormCreate" \
  "  object NuvButton1: TNuvButton" "    Caption = 'OK'" "    OnClick = Button1Click" "  end" "end" > "$other"
"$snap" --description "$other" --out "$out/other.png" > "$out/other.txt" 2> "$out/other.err"
expect "a form of another program renders: exit 0" "$?" 0
expect "its image is written" "$(cat "$out/other.txt")" "$out/other.png"
expect "its handlers are noted, not bound" "$(cat "$out/other.err")" \
"$other:4:14: note: OnCreate = FormCreate is left unbound: this program has no method FormCreate to bind it to (its form class is not linked in)
$other:7:15: note: OnClick = Button1Click is left unbound: this program has no method Button1Click to bind it to (its form class is not linked in)"

# A plain form's handlers bind nothing, whichever way the file is read: one verdict, notes.
plain=$out/plain.lfm
printf '%s\n' "object Form1: TForm" "  Width = 90" "  OnClick = FormClick" "end" > "$plain"
note="$plain:3:13: note: OnClick = FormClick is left unbound: this program has no method FormClick to bind it to (its form class is not linked in)"
"$snap" --check "$plain" > "$out/plain.txt"
expect "--check of a plain form with a handler: exit 0" "$?" 0
expect "the handler noted, then ok" "$(cat "$out/plain.txt")" "$note
$plain: ok"
"$snap" --description "$plain" --out "$out/plain.png" > /dev/null 2> "$out/plain.err"
expect "--description of it: exit 0" "$?" 0
expect "with the same note" "$(cat "$out/plain.err")" "$note"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
