<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Best</name>
    <message>
        <source>Pebblorama - Best games</source>
        <translation>Pebblorama - Meilleures parties</translation>
    </message>
    <message>
        <source>No games played yet.</source>
        <translation>Aucune partie jouée pour l’instant.</translation>
    </message>
    <message>
        <source>Games played: %1    Average score: %2    Best: %3</source>
        <translation>Parties jouées : %1    Score moyen : %2    Meilleur : %3</translation>
    </message>
    <message>
        <source>The chart shows the last game.</source>
        <translation>Le graphique montre la dernière partie.</translation>
    </message>
    <message>
        <source>The chart shows the last %1 games.</source>
        <translation>Le graphique montre les %1 dernières parties.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1.</source>
        <translation>Impossible de revoir cette partie : %1.</translation>
    </message>
    <message>
        <source>This game cannot be watched: %1</source>
        <translation>Impossible de revoir cette partie : %1</translation>
    </message>
    <message>
        <source>this game&apos;s recording is not kept</source>
        <translation>l’enregistrement de cette partie n’est pas conservé</translation>
    </message>
    <message>
        <source>no game has been played yet</source>
        <translation>aucune partie n’a encore été jouée</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Tubes</source>
        <translation>Tubes</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>No game has been finished yet: the best ten will show here.</source>
        <translation>Aucune partie n’est encore terminée : les dix meilleures s’afficheront ici.</translation>
    </message>
    <message>
        <source>&amp;Speed</source>
        <translation>&amp;Vitesse</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Revoir</translation>
    </message>
    <message>
        <source>Watch the &amp;last game</source>
        <translation>Revoir la &amp;dernière partie</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>there is no folder to keep games in</source>
        <translation>il n’y a aucun dossier où conserver les parties</translation>
    </message>
    <message>
        <source>the name cannot be saved, the folder cannot be made: </source>
        <translation>le nom ne peut pas être enregistré, le dossier ne peut pas être créé : </translation>
    </message>
    <message>
        <source>the best games table was written by a later version</source>
        <translation>le tableau des meilleures parties a été écrit par une version plus récente</translation>
    </message>
    <message>
        <source>that game is no longer in the table</source>
        <translation>cette partie n’est plus dans le tableau</translation>
    </message>
    <message>
        <source>the name could not be saved: </source>
        <translation>le nom n’a pas pu être enregistré : </translation>
    </message>
    <message>
        <source>Rank %1: %2, %3</source>
        <translation>Rang %1 : %2, %3</translation>
    </message>
    <message>
        <source>the last game</source>
        <translation>la dernière partie</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>Play as usual and record the game into FILE, a script for --play and the replay driver.</source>
        <translation>Jouer normalement et enregistrer la partie dans FICHIER, un script pour --play et le pilote de rejeu.</translation>
    </message>
    <message>
        <source>Play the game recorded in FILE in the window; the mouse, Reset, Pause and Option do nothing meanwhile, Esc ends it.</source>
        <translation>Rejouer dans la fenêtre la partie enregistrée dans FICHIER ; la souris, Réinitialiser, Pause et Options restent sans effet pendant ce temps, Échap l’arrête.</translation>
    </message>
    <message>
        <source>With --play: N times the recorded pace (1 to 10000).</source>
        <translation>Avec --play : N fois le rythme enregistré (1 à 10000).</translation>
    </message>
    <message>
        <source>With --play: end at the end of the recording and print its final state line.</source>
        <translation>Avec --play : s’arrêter à la fin de l’enregistrement et afficher sa ligne d’état finale.</translation>
    </message>
    <message>
        <source>Pebblorama, an arcade puzzle game: steer the falling balls into the tubes.
Settings and the high score are kept in a small file; see pebblorama(6).</source>
        <translation>Pebblorama, un jeu de réflexion d’arcade : guidez les billes qui tombent vers les tubes.
Les réglages et le record sont conservés dans un petit fichier ; voir pebblorama(6).</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for the options.</source>
        <translation>Essayez « %1 --help » pour voir les options.</translation>
    </message>
    <message>
        <source>--record and --play cannot be used together.</source>
        <translation>--record et --play ne peuvent pas être utilisés ensemble.</translation>
    </message>
    <message>
        <source>--speed goes with --play.</source>
        <translation>--speed s’utilise avec --play.</translation>
    </message>
    <message>
        <source>--exit-at-end goes with --play.</source>
        <translation>--exit-at-end s’utilise avec --play.</translation>
    </message>
    <message>
        <source>--speed takes a whole number from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--speed attend un nombre entier de 1 à %1, et non « %2 ».</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Usage: %1 [options]</source>
        <translation>Usage : %1 [options]</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Option inconnue « %1 ».</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu « %1 ».</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; is given more than once.</source>
        <translation>L’option « --%1 » est donnée plus d’une fois.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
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
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>un périphérique caractère</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>un périphérique bloc</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>une socket</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>autre chose</translation>
    </message>
    <message>
        <source>cannot read %1: </source>
        <translation>impossible de lire %1 : </translation>
    </message>
    <message>
        <source>%1, not a regular file</source>
        <translation>%1, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 bytes, more than the %2 MiB a recording may hold</source>
        <translation>%1 octets, plus que les %2 Mio qu’un enregistrement peut contenir</translation>
    </message>
    <message>
        <source>(ended)</source>
        <translation>(terminé)</translation>
    </message>
    <message>
        <source>the recording is empty</source>
        <translation>l’enregistrement est vide</translation>
    </message>
    <message>
        <source>the recording&apos;s only line is cut off (it has no newline)</source>
        <translation>la seule ligne de l’enregistrement est tronquée (elle n’a pas de fin de ligne)</translation>
    </message>
    <message>
        <source>the recording is empty but for its last line, line %1, which is cut off</source>
        <translation>l’enregistrement est vide à part sa dernière ligne, la ligne %1, qui est tronquée</translation>
    </message>
    <message>
        <source>line %1 is cut off; the recording plays up to line %2</source>
        <translation>la ligne %1 est tronquée ; l’enregistrement est joué jusqu’à la ligne %2</translation>
    </message>
    <message>
        <source>this game was played on a field of %1 cells and the window shows %2; pebblorama --play %3 shows it</source>
        <translation>cette partie a été jouée sur un terrain de %1 cases et la fenêtre en montre %2 ; pebblorama --play %3 la montre</translation>
    </message>
    <message>
        <source>a game cannot be watched while a demo plays</source>
        <translation>impossible de revoir une partie pendant qu’une démo est jouée</translation>
    </message>
    <message>
        <source>a game cannot be watched while --record records this run</source>
        <translation>impossible de revoir une partie pendant que --record enregistre cette session</translation>
    </message>
    <message>
        <source>there is no window to watch in</source>
        <translation>il n’y a aucune fenêtre où la revoir</translation>
    </message>
    <message>
        <source>the speed must be from 1 to %1, not %2</source>
        <translation>la vitesse doit être comprise entre 1 et %1, et non %2</translation>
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
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Réinitialiser</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>&amp;Scores</translation>
    </message>
    <message>
        <source>&amp;Best games</source>
        <translation>&amp;Meilleures parties</translation>
    </message>
    <message>
        <source>&amp;Watch the last game</source>
        <translation>Revoir la &amp;dernière partie</translation>
    </message>
    <message>
        <source>&amp;Stop watching</source>
        <translation>&amp;Arrêter de revoir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;How to play</source>
        <translation>&amp;Comment jouer</translation>
    </message>
    <message>
        <source>&amp;About Pebblorama</source>
        <translation>&amp;À propos de Pebblorama</translation>
    </message>
</context>
<context>
    <name>FrmOption</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Délai</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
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
        <translation>Délai : l’intervalle entre deux pas du jeu, en millisecondes, appliqué aussitôt</translation>
    </message>
    <message>
        <source>Size X: the playfield&apos;s width in cells, from the next start on</source>
        <translation>Taille X : la largeur du terrain en cases, à partir du prochain démarrage</translation>
    </message>
    <message>
        <source>Size Y: the playfield&apos;s height in cells, from the next start on</source>
        <translation>Taille Y : la hauteur du terrain en cases, à partir du prochain démarrage</translation>
    </message>
    <message>
        <source>Tutu: tubes a new game places, and each refill</source>
        <translation>Tubes : le nombre de tubes que place une nouvelle partie, et chaque renouvellement</translation>
    </message>
    <message>
        <source>Tutu</source>
        <translation>Tubes</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Pebblorama - How to play</source>
        <translation>Pebblorama - Comment jouer</translation>
    </message>
    <message>
        <source>Click the title screen to start a game. Grey balls drop in at the top-left corner, one every eight ticks, and fall and roll through the field: straight down where they can, else sideways until something stops them, and then back the other way. With the left mouse button you turn empty cells into bricks and bricks back into empty cells, one click or a drag at a time, and so build paths that lead the balls into the tubes.</source>
        <translation>Cliquez sur l’écran titre pour commencer une partie. Des billes grises entrent par le coin supérieur gauche, une tous les huit pas, puis tombent et roulent à travers le terrain : tout droit vers le bas quand elles le peuvent, sinon sur le côté jusqu’à ce que quelque chose les arrête, puis dans l’autre sens. Avec le bouton gauche de la souris, vous changez des cases vides en briques et des briques en cases vides, d’un clic ou en faisant glisser, et construisez ainsi des chemins qui mènent les billes dans les tubes.</translation>
    </message>
    <message>
        <source>The line at the top shows the score (S) and the power (P). A ball in a tube scores 10. A grey ball that reaches the bottom row or runs into spikes is lost and costs a point of power; power starts at 100, and at 0 the game is over. A score above the high score (HS on the title screen) becomes the new high score; a game ended with Quit or Reset does not count for it.</source>
        <translation>La ligne du haut affiche le score (S) et l’énergie (P). Une bille dans un tube rapporte 10. Une bille grise qui atteint la rangée du bas ou tombe sur des pics est perdue et coûte un point d’énergie ; l’énergie commence à 100, et à 0 la partie est finie. Un score supérieur au record (HS sur l’écran titre) devient le nouveau record ; une partie terminée par Quitter ou Réinitialiser ne compte pas.</translation>
    </message>
    <message>
        <source>The move the game is about: a few bricks under the entry make a path, and the balls roll along it into a tube, as the picture below shows. A banner over the middle of the field says what just happened: Start, a new game begins; SC+300!, a blue ball went into a tube (+300); SC+100 PW+3!, a bird went into a tube (+100 and 3 power).</source>
        <translation>Le geste essentiel du jeu : quelques briques sous l’entrée forment un chemin, et les billes roulent dessus jusque dans un tube, comme le montre l’image ci-dessous. Une bannière au milieu du terrain dit ce qui vient de se passer : Start, une nouvelle partie commence ; SC+300!, une bille bleue est entrée dans un tube (+300) ; SC+100 PW+3!, un oiseau est entré dans un tube (+100 et 3 d’énergie).</translation>
    </message>
    <message>
        <source>A tube is gone once it has taken ten balls, and when fewer than two are left, new ones appear. The more tubes a game has placed, the more often diggers come in; later in a game, some new tubes come walled in by armour, which only red and blue balls and birds break.</source>
        <translation>Un tube disparaît après avoir reçu dix billes, et quand il en reste moins de deux, de nouveaux apparaissent. Plus une partie a placé de tubes, plus les creuseurs arrivent souvent ; plus tard dans la partie, certains nouveaux tubes sont entourés d’un blindage que seuls les billes rouges et bleues et les oiseaux brisent.</translation>
    </message>
    <message>
        <source>An arcade puzzle game: build paths of bricks that steer the falling balls into the tubes.</source>
        <translation>Un jeu de réflexion d’arcade : construisez des chemins de briques qui guident les billes qui tombent vers les tubes.</translation>
    </message>
    <message>
        <source>Released under the %1.</source>
        <translation>Publié sous la %1.</translation>
    </message>
    <message>
        <source>About Pebblorama</source>
        <translation>À propos de Pebblorama</translation>
    </message>
    <message>
        <source>The keyboard plays as well as the mouse: the arrow keys move the cell cursor, a yellow frame over the field, and Space is the left mouse button at the cursor: it starts a game, builds or clears the cell and leaves game over; Space held while the arrows move the cursor drags. F1 back to the title screen, O the options, P pause and resume, Esc quit.</source>
        <translation>Le clavier joue aussi bien que la souris : les flèches déplacent le curseur de case, un cadre jaune sur le terrain, et la touche Espace est le bouton gauche de la souris au curseur : elle commence une partie, construit ou dégage la case et quitte « Game Over » ; maintenue pendant que les flèches déplacent le curseur, elle fait glisser. F1 retour à l’écran titre, O les options, P pause et reprise, Échap quitter.</translation>
    </message>
    <message>
        <source>The Scores menu keeps the ten best games. Best games shows them, with a chart of the last games under them, and plays any of them again in the window; Watch the last game plays the last one, and Stop watching or Esc ends it. When a game enters the table, the table opens as you leave game over, ready for your name: type it and press Enter.</source>
        <translation>Le menu Scores garde les dix meilleures parties. Meilleures parties les montre, avec un graphique des dernières parties en dessous, et rejoue n’importe laquelle dans la fenêtre ; Revoir la dernière partie rejoue la dernière, et Arrêter de revoir ou Échap l’arrête. Quand une partie entre dans le tableau, le tableau s’ouvre au moment où vous quittez « Game Over », prêt pour votre nom : tapez-le et appuyez sur Entrée.</translation>
    </message>
    <message>
        <source>The game stands still while this window is open; Esc closes it.</source>
        <translation>Le jeu s’arrête tant que cette fenêtre est ouverte ; Échap la ferme.</translation>
    </message>
    <message>
        <source>MIT License</source>
        <translation>licence MIT</translation>
    </message>
    <message>
        <source>The Pebblorama developers</source>
        <translation>Les développeurs de Pebblorama</translation>
    </message>
    <message>
        <source>A game under way is never lost: Esc, closing the window, logging out or a crash keep it, and the next start shows it paused as it stood; P goes on with it. Only F1 ends it. Watching a game pauses yours and gives it back, still paused, when the watching ends.</source>
        <translation>Une partie en cours n’est jamais perdue : Échap, la fermeture de la fenêtre, la fin de session ou un plantage la gardent, et le prochain lancement la montre en pause telle qu’elle était ; P la reprend. Seule F1 y met fin. Regarder une partie met la vôtre en pause et vous la rend, toujours en pause, à la fin du visionnage.</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>S: your score</source>
        <translation>S : votre score</translation>
    </message>
    <message>
        <source>P: your power, 100 at the start</source>
        <translation>P : votre énergie, 100 au départ</translation>
    </message>
    <message>
        <source>A lost grey ball costs 1 power</source>
        <translation>Une bille grise perdue coûte 1 d’énergie</translation>
    </message>
    <message>
        <source>At 0 power the game is over</source>
        <translation>À 0 d’énergie, la partie est finie</translation>
    </message>
    <message>
        <source>HS, on the title screen: the high score</source>
        <translation>HS, sur l’écran titre : le record</translation>
    </message>
    <message>
        <source>A path of bricks leads the balls to a tube</source>
        <translation>Un chemin de briques mène les billes à un tube</translation>
    </message>
    <message>
        <source>A new game begins</source>
        <translation>Une nouvelle partie commence</translation>
    </message>
    <message>
        <source>A blue ball went into a tube: +300</source>
        <translation>Une bille bleue est entrée dans un tube : +300</translation>
    </message>
    <message>
        <source>A bird went into a tube: +100 and 3 power</source>
        <translation>Un oiseau est entré dans un tube : +100 et 3 d’énergie</translation>
    </message>
    <message>
        <source>Grey ball: steer it into a tube, +10</source>
        <translation>Bille grise : guidez-la dans un tube, +10</translation>
    </message>
    <message>
        <source>Red ball: breaks armour and spikes</source>
        <translation>Bille rouge : brise le blindage et les pics</translation>
    </message>
    <message>
        <source>Blue ball: breaks bricks too; tube +300</source>
        <translation>Bille bleue : brise aussi les briques ; tube +300</translation>
    </message>
    <message>
        <source>Bird: like red; tube +100 and power +3</source>
        <translation>Oiseau : comme la rouge ; tube +100 et énergie +3</translation>
    </message>
    <message>
        <source>Tube: takes 10 balls, then it is gone</source>
        <translation>Tube : reçoit 10 billes, puis disparaît</translation>
    </message>
    <message>
        <source>Tube with room for one more ball</source>
        <translation>Tube avec de la place pour une dernière bille</translation>
    </message>
    <message>
        <source>Brick: click or drag to build or clear</source>
        <translation>Brique : cliquez ou glissez pour construire ou effacer</translation>
    </message>
    <message>
        <source>Wall: the sides of the field</source>
        <translation>Mur : les côtés du terrain</translation>
    </message>
    <message>
        <source>Armour: walls in tubes later in a game</source>
        <translation>Blindage : murs autour des tubes, plus tard dans la partie</translation>
    </message>
    <message>
        <source>Spikes: take a grey ball and 1 power</source>
        <translation>Pics : prennent une bille grise et 1 d’énergie</translation>
    </message>
    <message>
        <source>Apple: the ball turns red</source>
        <translation>Pomme : la bille devient rouge</translation>
    </message>
    <message>
        <source>Capsule: the ball turns blue</source>
        <translation>Capsule : la bille devient bleue</translation>
    </message>
    <message>
        <source>Diamond: +50</source>
        <translation>Diamant : +50</translation>
    </message>
    <message>
        <source>Heart: +10 power</source>
        <translation>Cœur : +10 d’énergie</translation>
    </message>
    <message>
        <source>Egg: five birds drop in</source>
        <translation>Œuf : cinq oiseaux tombent</translation>
    </message>
    <message>
        <source>Star: +50 and a burst of 30 balls</source>
        <translation>Étoile : +50 et une salve de 30 billes</translation>
    </message>
    <message>
        <source>Digger: tunnels through your bricks</source>
        <translation>Creuseur : perce vos briques</translation>
    </message>
    <message>
        <source>Digger from 12 tubes on: drops spikes</source>
        <translation>Creuseur dès 12 tubes : lâche des pics</translation>
    </message>
    <message>
        <source>Digger from 24 tubes on: more spikes</source>
        <translation>Creuseur dès 24 tubes : plus de pics</translation>
    </message>
    <message>
        <source>Digger from 36 tubes on: most spikes</source>
        <translation>Creuseur dès 36 tubes : encore plus de pics</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>the game could not start</source>
        <translation>le jeu n’a pas pu démarrer</translation>
    </message>
    <message>
        <source>the game needs a desktop session, and DISPLAY is not set</source>
        <translation>le jeu a besoin d’une session de bureau, et DISPLAY n’est pas défini</translation>
    </message>
    <message>
        <source>the game needs a desktop session, and the display &apos;%1&apos; cannot be opened</source>
        <translation>le jeu a besoin d’une session de bureau, et l’affichage « %1 » ne peut pas être ouvert</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>A playfield of %1 x %2 cells needs %3 of memory; %4 is available.</source>
        <translation>Un terrain de %1 x %2 cases demande %3 de mémoire ; %4 sont disponibles.</translation>
    </message>
    <message>
        <source>The size is not changed.</source>
        <translation>La taille n’est pas modifiée.</translation>
    </message>
    <message>
        <source>Please restart to change size.</source>
        <translation>Veuillez redémarrer pour changer la taille.</translation>
    </message>
</context>
</TS>
