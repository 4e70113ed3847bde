<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Best</name>
    <message>
        <source>Pebblorama - Best games</source>
        <translation>Pebblorama - Beste Spiele</translation>
    </message>
    <message>
        <source>No games played yet.</source>
        <translation>Noch keine Spiele gespielt.</translation>
    </message>
    <message>
        <source>Games played: %1    Average score: %2    Best: %3</source>
        <translation>Gespielte Spiele: %1    Durchschnitt: %2    Bestes: %3</translation>
    </message>
    <message>
        <source>The chart shows the last game.</source>
        <translation>Das Diagramm zeigt das letzte Spiel.</translation>
    </message>
    <message>
        <source>The chart shows the last %1 games.</source>
        <translation>Das Diagramm zeigt die letzten %1 Spiele.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1.</source>
        <translation>Dieses Spiel kann nicht angesehen werden: %1.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1</source>
        <translation>Dieses Spiel kann nicht angesehen werden: %1</translation>
    </message>
    <message>
        <source>this game&apos;s recording is not kept</source>
        <translation>von diesem Spiel gibt es keine Aufzeichnung</translation>
    </message>
    <message>
        <source>no game has been played yet</source>
        <translation>es wurde noch kein Spiel gespielt</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Tubes</source>
        <translation>Rohre</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>No game has been finished yet: the best ten will show here.</source>
        <translation>Noch kein Spiel wurde beendet: Hier erscheinen die besten zehn.</translation>
    </message>
    <message>
        <source>&amp;Speed</source>
        <translation>&amp;Tempo</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Ansehen</translation>
    </message>
    <message>
        <source>Watch the &amp;last game</source>
        <translation>&amp;Letztes Spiel ansehen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>there is no folder to keep games in</source>
        <translation>es gibt keinen Ordner, in dem Spiele aufbewahrt werden können</translation>
    </message>
    <message>
        <source>the name cannot be saved, the folder cannot be made: </source>
        <translation>der Name kann nicht gespeichert werden, der Ordner kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source>the best games table was written by a later version</source>
        <translation>die Liste der besten Spiele wurde von einer neueren Version geschrieben</translation>
    </message>
    <message>
        <source>that game is no longer in the table</source>
        <translation>dieses Spiel steht nicht mehr in der Liste</translation>
    </message>
    <message>
        <source>the name could not be saved: </source>
        <translation>der Name konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>Rank %1: %2, %3</source>
        <translation>Platz %1: %2, %3</translation>
    </message>
    <message>
        <source>the last game</source>
        <translation>das letzte Spiel</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Play as usual and record the game into FILE, a script for --play and the replay driver.</source>
        <translation>Wie gewohnt spielen und das Spiel in DATEI aufzeichnen, ein Skript für --play und den Wiedergabetreiber.</translation>
    </message>
    <message>
        <source>Play the game recorded in FILE in the window; the mouse, Reset, Pause and Option do nothing meanwhile, Esc ends it.</source>
        <translation>Das in DATEI aufgezeichnete Spiel im Fenster abspielen; Maus, Zurücksetzen, Pause und Optionen bewirken dabei nichts, Esc beendet es.</translation>
    </message>
    <message>
        <source>With --play: N times the recorded pace (1 to 10000).</source>
        <translation>Mit --play: das N-fache des aufgezeichneten Tempos (1 bis 10000).</translation>
    </message>
    <message>
        <source>With --play: end at the end of the recording and print its final state line.</source>
        <translation>Mit --play: am Ende der Aufzeichnung beenden und ihre letzte Zustandszeile ausgeben.</translation>
    </message>
    <message>
        <source>Pebblorama, an arcade puzzle game: steer the falling balls into the tubes.
Settings and the high score are kept in a small file; see pebblorama(6).</source>
        <translation>Pebblorama, ein Arcade-Knobelspiel: Lenke die fallenden Kugeln in die Rohre.
Einstellungen und Höchstpunktzahl stehen in einer kleinen Datei; siehe pebblorama(6).</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for the options.</source>
        <translation>&apos;%1 --help&apos; zeigt die Optionen.</translation>
    </message>
    <message>
        <source>--record and --play cannot be used together.</source>
        <translation>--record und --play können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>--speed goes with --play.</source>
        <translation>--speed gehört zu --play.</translation>
    </message>
    <message>
        <source>--exit-at-end goes with --play.</source>
        <translation>--exit-at-end gehört zu --play.</translation>
    </message>
    <message>
        <source>--speed takes a whole number from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--speed verlangt eine ganze Zahl von 1 bis %1, nicht &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; is given more than once.</source>
        <translation>Die Option &apos;--%1&apos; ist mehr als einmal angegeben.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>Demo</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>eine Pipe</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>etwas anderes</translation>
    </message>
    <message>
        <source>cannot read %1: </source>
        <translation>%1 kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>%1, not a regular file</source>
        <translation>%1, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 bytes, more than the %2 MiB a recording may hold</source>
        <translation>%1 Bytes, mehr als die %2 MiB, die eine Aufzeichnung haben darf</translation>
    </message>
    <message>
        <source>(ended)</source>
        <translation>(beendet)</translation>
    </message>
    <message>
        <source>the recording is empty</source>
        <translation>die Aufzeichnung ist leer</translation>
    </message>
    <message>
        <source>the recording&apos;s only line is cut off (it has no newline)</source>
        <translation>die einzige Zeile der Aufzeichnung ist abgeschnitten (ihr fehlt der Zeilenumbruch)</translation>
    </message>
    <message>
        <source>the recording is empty but for its last line, line %1, which is cut off</source>
        <translation>die Aufzeichnung ist leer bis auf ihre letzte Zeile, Zeile %1, und die ist abgeschnitten</translation>
    </message>
    <message>
        <source>line %1 is cut off; the recording plays up to line %2</source>
        <translation>Zeile %1 ist abgeschnitten; die Aufzeichnung läuft bis Zeile %2</translation>
    </message>
    <message>
        <source>this game was played on a field of %1 cells and the window shows %2; pebblorama --play %3 shows it</source>
        <translation>dieses Spiel wurde auf einem Feld von %1 Feldern gespielt, und das Fenster zeigt %2; pebblorama --play %3 zeigt es</translation>
    </message>
    <message>
        <source>a game cannot be watched while a demo plays</source>
        <translation>während eine Demo läuft, kann kein Spiel angesehen werden</translation>
    </message>
    <message>
        <source>a game cannot be watched while --record records this run</source>
        <translation>während --record diesen Lauf aufzeichnet, kann kein Spiel angesehen werden</translation>
    </message>
    <message>
        <source>there is no window to watch in</source>
        <translation>es gibt kein Fenster zum Ansehen</translation>
    </message>
    <message>
        <source>the speed must be from 1 to %1, not %2</source>
        <translation>das Tempo muss zwischen 1 und %1 liegen, nicht %2</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Pebblorama</source>
        <translation>Pebblorama</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>&amp;Wertung</translation>
    </message>
    <message>
        <source>&amp;Best games</source>
        <translation>&amp;Beste Spiele</translation>
    </message>
    <message>
        <source>&amp;Watch the last game</source>
        <translation>&amp;Letztes Spiel ansehen</translation>
    </message>
    <message>
        <source>&amp;Stop watching</source>
        <translation>Ansehen be&amp;enden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;How to play</source>
        <translation>&amp;Spielanleitung</translation>
    </message>
    <message>
        <source>&amp;About Pebblorama</source>
        <translation>&amp;Über Pebblorama</translation>
    </message>
</context>
<context>
    <name>FrmOption</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Takt</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Wait: the tick interval in milliseconds, applied at once</source>
        <translation>Takt: der Abstand der Spielschritte in Millisekunden, gilt sofort</translation>
    </message>
    <message>
        <source>Size X: the playfield&apos;s width in cells, from the next start on</source>
        <translation>Größe X: die Breite des Spielfelds in Feldern, ab dem nächsten Start</translation>
    </message>
    <message>
        <source>Size Y: the playfield&apos;s height in cells, from the next start on</source>
        <translation>Größe Y: die Höhe des Spielfelds in Feldern, ab dem nächsten Start</translation>
    </message>
    <message>
        <source>Tutu: tubes a new game places, and each refill</source>
        <translation>Rohre: so viele Rohre setzt ein neues Spiel und jedes Nachfüllen</translation>
    </message>
    <message>
        <source>Tutu</source>
        <translation>Rohre</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Pebblorama - How to play</source>
        <translation>Pebblorama - Spielanleitung</translation>
    </message>
    <message>
        <source>Click the title screen to start a game. Grey balls drop in at the top-left corner, one every eight ticks, and fall and roll through the field: straight down where they can, else sideways until something stops them, and then back the other way. With the left mouse button you turn empty cells into bricks and bricks back into empty cells, one click or a drag at a time, and so build paths that lead the balls into the tubes.</source>
        <translation>Ein Klick auf den Titelbildschirm startet ein Spiel. Graue Kugeln fallen oben links herein, alle acht Spielschritte eine, und fallen und rollen durch das Feld: senkrecht nach unten, wo sie können, sonst seitwärts, bis etwas sie aufhält, und dann wieder zurück. Mit der linken Maustaste machst du leere Felder zu Ziegeln und Ziegel wieder zu leeren Feldern, mit einem Klick oder durch Ziehen, und baust so Wege, die die Kugeln in die Rohre führen.</translation>
    </message>
    <message>
        <source>The line at the top shows the score (S) and the power (P). A ball in a tube scores 10. A grey ball that reaches the bottom row or runs into spikes is lost and costs a point of power; power starts at 100, and at 0 the game is over. A score above the high score (HS on the title screen) becomes the new high score; a game ended with Quit or Reset does not count for it.</source>
        <translation>Die Zeile oben zeigt die Punkte (S) und die Kraft (P). Eine Kugel in einem Rohr bringt 10 Punkte. Eine graue Kugel, die die unterste Reihe erreicht oder in Stacheln läuft, ist verloren und kostet einen Punkt Kraft; die Kraft beginnt bei 100, und bei 0 ist das Spiel aus. Mehr Punkte als die Höchstpunktzahl (HS auf dem Titelbildschirm) werden zur neuen Höchstpunktzahl; ein mit Beenden oder Zurücksetzen abgebrochenes Spiel zählt dafür nicht.</translation>
    </message>
    <message>
        <source>The move the game is about: a few bricks under the entry make a path, and the balls roll along it into a tube, as the picture below shows. A banner over the middle of the field says what just happened: Start, a new game begins; SC+300!, a blue ball went into a tube (+300); SC+100 PW+3!, a bird went into a tube (+100 and 3 power).</source>
        <translation>Darum geht es: Ein paar Ziegel unter dem Eingang bilden einen Weg, und die Kugeln rollen auf ihm in ein Rohr, wie das Bild unten zeigt. Ein Banner über der Mitte des Felds sagt, was gerade geschehen ist: Start, ein neues Spiel beginnt; SC+300!, eine blaue Kugel ist in ein Rohr gefallen (+300); SC+100 PW+3!, ein Vogel ist in ein Rohr gefallen (+100 und 3 Kraft).</translation>
    </message>
    <message>
        <source>A tube is gone once it has taken ten balls, and when fewer than two are left, new ones appear. The more tubes a game has placed, the more often diggers come in; later in a game, some new tubes come walled in by armour, which only red and blue balls and birds break.</source>
        <translation>Ein Rohr verschwindet, sobald es zehn Kugeln aufgenommen hat, und wenn weniger als zwei übrig sind, erscheinen neue. Je mehr Rohre ein Spiel gesetzt hat, desto öfter kommen Maulwürfe herein; später im Spiel sind manche neuen Rohre von Panzerung umgeben, die nur rote und blaue Kugeln und Vögel durchbrechen.</translation>
    </message>
    <message>
        <source>An arcade puzzle game: build paths of bricks that steer the falling balls into the tubes.</source>
        <translation>Ein Arcade-Knobelspiel: Baue Wege aus Ziegeln, die die fallenden Kugeln in die Rohre lenken.</translation>
    </message>
    <message>
        <source>Released under the %1.</source>
        <translation>Veröffentlicht unter der %1.</translation>
    </message>
    <message>
        <source>About Pebblorama</source>
        <translation>Über Pebblorama</translation>
    </message>
    <message>
        <source>The keyboard plays as well as the mouse: the arrow keys move the cell cursor, a yellow frame over the field, and Space is the left mouse button at the cursor: it starts a game, builds or clears the cell and leaves game over; Space held while the arrows move the cursor drags. F1 back to the title screen, O the options, P pause and resume, Esc quit.</source>
        <translation>Die Tastatur spielt so gut wie die Maus: Die Pfeiltasten bewegen den Feldcursor, einen gelben Rahmen über dem Feld, und die Leertaste ist die linke Maustaste am Cursor: Sie startet ein Spiel, baut oder räumt das Feld und verlässt „Game Over“; bei gedrückter Leertaste ziehen die Pfeiltasten. F1 zurück zum Titelbildschirm, O die Optionen, P Pause und weiter, Esc beenden.</translation>
    </message>
    <message>
        <source>The Scores menu keeps the ten best games. Best games shows them, with a chart of the last games under them, and plays any of them again in the window; Watch the last game plays the last one, and Stop watching or Esc ends it. When a game enters the table, the table opens as you leave game over, ready for your name: type it and press Enter.</source>
        <translation>Das Menü Wertung bewahrt die zehn besten Spiele auf. Beste Spiele zeigt sie mit einem Diagramm der letzten Spiele darunter und spielt jedes von ihnen noch einmal im Fenster ab; Letztes Spiel ansehen spielt das letzte, und Ansehen beenden oder Esc beendet es. Kommt ein Spiel in die Liste, öffnet sie sich, sobald du „Game Over“ verlässt, bereit für deinen Namen: Tippe ihn ein und drücke die Eingabetaste.</translation>
    </message>
    <message>
        <source>The game stands still while this window is open; Esc closes it.</source>
        <translation>Solange dieses Fenster offen ist, steht das Spiel still; Esc schließt es.</translation>
    </message>
    <message>
        <source>MIT License</source>
        <translation>MIT-Lizenz</translation>
    </message>
    <message>
        <source>The Pebblorama developers</source>
        <translation>Die Pebblorama-Entwickler</translation>
    </message>
    <message>
        <source>A game under way is never lost: Esc, closing the window, logging out or a crash keep it, and the next start shows it paused as it stood; P goes on with it. Only F1 ends it. Watching a game pauses yours and gives it back, still paused, when the watching ends.</source>
        <translation>Ein laufendes Spiel geht nie verloren: Esc, das Schließen des Fensters, das Abmelden oder ein Absturz bewahren es, und der nächste Start zeigt es angehalten, wie es stand; P spielt es weiter. Nur F1 beendet es. Das Ansehen eines Spiels hält deines an und gibt es nach dem Ansehen angehalten zurück.</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>S: your score</source>
        <translation>S: deine Punkte</translation>
    </message>
    <message>
        <source>P: your power, 100 at the start</source>
        <translation>P: deine Kraft, 100 zu Beginn</translation>
    </message>
    <message>
        <source>A lost grey ball costs 1 power</source>
        <translation>Eine verlorene graue Kugel kostet 1 Kraft</translation>
    </message>
    <message>
        <source>At 0 power the game is over</source>
        <translation>Bei 0 Kraft ist das Spiel aus</translation>
    </message>
    <message>
        <source>HS, on the title screen: the high score</source>
        <translation>HS, auf dem Titelbildschirm: die Höchstpunktzahl</translation>
    </message>
    <message>
        <source>A path of bricks leads the balls to a tube</source>
        <translation>Ein Weg aus Ziegeln führt die Kugeln in ein Rohr</translation>
    </message>
    <message>
        <source>A new game begins</source>
        <translation>Ein neues Spiel beginnt</translation>
    </message>
    <message>
        <source>A blue ball went into a tube: +300</source>
        <translation>Eine blaue Kugel ist in ein Rohr gefallen: +300</translation>
    </message>
    <message>
        <source>A bird went into a tube: +100 and 3 power</source>
        <translation>Ein Vogel ist in ein Rohr gefallen: +100 und 3 Kraft</translation>
    </message>
    <message>
        <source>Grey ball: steer it into a tube, +10</source>
        <translation>Graue Kugel: lenke sie in ein Rohr, +10</translation>
    </message>
    <message>
        <source>Red ball: breaks armour and spikes</source>
        <translation>Rote Kugel: durchbricht Panzerung und Stacheln</translation>
    </message>
    <message>
        <source>Blue ball: breaks bricks too; tube +300</source>
        <translation>Blaue Kugel: durchbricht auch Ziegel; Rohr +300</translation>
    </message>
    <message>
        <source>Bird: like red; tube +100 and power +3</source>
        <translation>Vogel: wie Rot; Rohr +100 und Kraft +3</translation>
    </message>
    <message>
        <source>Tube: takes 10 balls, then it is gone</source>
        <translation>Rohr: nimmt 10 Kugeln auf, dann verschwindet es</translation>
    </message>
    <message>
        <source>Tube with room for one more ball</source>
        <translation>Rohr mit Platz für eine letzte Kugel</translation>
    </message>
    <message>
        <source>Brick: click or drag to build or clear</source>
        <translation>Ziegel: klicken oder ziehen, um zu bauen oder zu räumen</translation>
    </message>
    <message>
        <source>Wall: the sides of the field</source>
        <translation>Mauer: die Seiten des Felds</translation>
    </message>
    <message>
        <source>Armour: walls in tubes later in a game</source>
        <translation>Panzerung: Wände um Rohre, später im Spiel</translation>
    </message>
    <message>
        <source>Spikes: take a grey ball and 1 power</source>
        <translation>Stacheln: nehmen eine graue Kugel und 1 Kraft</translation>
    </message>
    <message>
        <source>Apple: the ball turns red</source>
        <translation>Apfel: die Kugel wird rot</translation>
    </message>
    <message>
        <source>Capsule: the ball turns blue</source>
        <translation>Kapsel: die Kugel wird blau</translation>
    </message>
    <message>
        <source>Diamond: +50</source>
        <translation>Diamant: +50</translation>
    </message>
    <message>
        <source>Heart: +10 power</source>
        <translation>Herz: +10 Kraft</translation>
    </message>
    <message>
        <source>Egg: five birds drop in</source>
        <translation>Ei: fünf Vögel fallen herein</translation>
    </message>
    <message>
        <source>Star: +50 and a burst of 30 balls</source>
        <translation>Stern: +50 und ein Schwall von 30 Kugeln</translation>
    </message>
    <message>
        <source>Digger: tunnels through your bricks</source>
        <translation>Maulwurf: gräbt sich durch deine Ziegel</translation>
    </message>
    <message>
        <source>Digger from 12 tubes on: drops spikes</source>
        <translation>Maulwurf ab 12 Rohren: lässt Stacheln fallen</translation>
    </message>
    <message>
        <source>Digger from 24 tubes on: more spikes</source>
        <translation>Maulwurf ab 24 Rohren: mehr Stacheln</translation>
    </message>
    <message>
        <source>Digger from 36 tubes on: most spikes</source>
        <translation>Maulwurf ab 36 Rohren: die meisten Stacheln</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>the game could not start</source>
        <translation>das Spiel konnte nicht starten</translation>
    </message>
    <message>
        <source>the game needs a desktop session, and DISPLAY is not set</source>
        <translation>das Spiel braucht eine Desktop-Sitzung, und DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>the game needs a desktop session, and the display &apos;%1&apos; cannot be opened</source>
        <translation>das Spiel braucht eine Desktop-Sitzung, und die Anzeige &apos;%1&apos; lässt sich nicht öffnen</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>A playfield of %1 x %2 cells needs %3 of memory; %4 is available.</source>
        <translation>Ein Spielfeld von %1 x %2 Feldern braucht %3 Speicher; %4 sind verfügbar.</translation>
    </message>
    <message>
        <source>The size is not changed.</source>
        <translation>Die Größe bleibt unverändert.</translation>
    </message>
    <message>
        <source>Please restart to change size.</source>
        <translation>Bitte starte neu, um die Größe zu ändern.</translation>
    </message>
</context>
</TS>
